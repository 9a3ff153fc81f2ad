// Helpers of the screen tests: the real program in the harness, driven by
// key strokes and clicks, with the settings file of its data copy at hand.
#pragma once

#include "platform/Files.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Label.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <utility>

namespace screentest {

inline constexpr int kEnter = 0x1C;
inline constexpr int kPadEnter = 0x9C;
inline constexpr int kTab = 0x0F;
inline constexpr int kUp = 0xC8;
inline constexpr int kDown = 0xD0;
inline constexpr int kLeft = 0xCB;
inline constexpr int kRight = 0xCD;
inline constexpr int kSpace = 0x39;
inline constexpr int kA = 0x1E;
inline constexpr int kEscape = 0x01;
inline constexpr int kF1 = 0x3B;
inline constexpr int kLeftShift = 0x2A;

// The key that types the character and whether Shift is held with it
// (letters, digits, the blank and the few signs the tests type).
inline std::pair<int, bool> KeyFor(char c)
{
    static const std::pair<char, char> shifted[] = {{'&', '7'}, {'<', ','}, {'"', '\''}};
    bool shift = c >= 'A' && c <= 'Z';
    char base = shift ? static_cast<char>(c + 32) : c;
    for (const auto& [typed, unshifted] : shifted)
        if (c == typed) {
            shift = true;
            base = unshifted;
        }
    for (int key = 1; key < 0x80; ++key)
        if (Keyboard::KeyToChar(key) == base)
            return {key, shift};
    ADD_FAILURE() << "no key types " << c;
    return {0, false};
}

inline std::string ReadText(const std::string& path)
{
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

// The value of an attribute of the settings file; "" when it is missing.
inline std::string Setting(const std::string& dataDir, const std::string& key)
{
    std::smatch match;
    const std::string text = ReadText(dataDir + "/settings.xml");
    if (std::regex_search(text, match, std::regex(" " + key + "=\"([^\"]*)\"")))
        return match[1];
    return "";
}

// Rewrites one attribute of the settings file.
inline void SetSetting(const std::string& dataDir, const std::string& key, const std::string& value)
{
    const std::string path = dataDir + "/settings.xml";
    const std::string text = ReadText(path);
    std::ofstream(path, std::ios::binary)
        << std::regex_replace(text, std::regex(" " + key + "=\"[^\"]*\""), " " + key + "=\"" + value + "\"");
}

// Options that rewrite attributes of the shipped settings file first.
inline testsupport::HarnessOptions WithSettings(std::initializer_list<std::pair<const char*, const char*>> values)
{
    std::vector<std::pair<std::string, std::string>> copy(values.begin(), values.end());
    testsupport::HarnessOptions options;
    options.prepare = [copy](const std::string& dir) {
        for (const auto& [key, value] : copy)
            SetSetting(dir, key, value);
    };
    return options;
}

// The frame drawn, for a person to look at, when QT_SAVE_FRAMES names a
// folder.
inline void SaveFrameFor(const testsupport::GameHarness& game, const std::string& name)
{
    if (const char* dir = std::getenv("QT_SAVE_FRAMES"))
        game.SaveFrame(std::string(dir) + "/" + name + ".bmp");
}

// The label with that caption in the frame tree under the frame, or null.
inline const Label* FindLabel(const std::string& caption, const Frame* frame = Frame::GetRoot())
{
    if (!frame)
        return nullptr;
    if (const auto* label = dynamic_cast<const Label*>(frame); label && label->GetCaption() == caption)
        return label;
    for (const Frame::Node* child : frame->GetNode()->Children())
        if (const Label* found = FindLabel(caption, child->GetValue()))
            return found;
    return nullptr;
}

// The program started on the main menu, the pointer parked off the widgets.
class Game {
public:
    explicit Game(testsupport::HarnessOptions options = {})
        : harness_(std::make_unique<testsupport::GameHarness>(std::move(options)))
    {
        EXPECT_EQ(harness_->Start(), std::nullopt);
        Settle();
    }

    // The program ended and started anew on the same data.
    void Restart()
    {
        EXPECT_EQ(harness_->Restart(), std::nullopt);
        Settle();
    }

    testsupport::GameHarness& operator*() { return *harness_; }
    testsupport::GameHarness* operator->() { return harness_.get(); }

    // Each key struck, then one pass for the focus frame to see it.
    void Keys(std::initializer_list<int> codes)
    {
        for (int code : codes) {
            harness_->TapKey(code);
            harness_->RunPasses(1);
        }
    }

    // The text typed key by key, Shift held where a character needs it.
    void Type(const std::string& text)
    {
        for (char c : text) {
            const auto [key, shift] = KeyFor(c);
            if (shift) {
                harness_->PressKey(kLeftShift);
                harness_->RunPasses(1);
            }
            Keys({key});
            if (shift) {
                harness_->ReleaseKey(kLeftShift);
                harness_->RunPasses(2);
            }
        }
    }

    // A click, then a pass; the pointer goes back off the widgets.
    void ClickAt(int x, int y)
    {
        harness_->Click(x, y);
        harness_->MoveMouseTo(790, 5);
        harness_->RunPasses(2);
    }

    std::string Screen() const { return harness_->CurrentScreen(); }
    std::string Setting(const std::string& key) const { return screentest::Setting(harness_->DataDir(), key); }

private:
    // No box after the start; the pointer parked.
    void Settle()
    {
        for (const auto& box : harness_->Boxes())
            ADD_FAILURE() << box.text;
        harness_->MoveMouseTo(790, 5);
        harness_->RunPasses(3);
    }

    std::unique_ptr<testsupport::GameHarness> harness_;
};

} // namespace screentest
