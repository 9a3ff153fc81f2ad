// A display in either format, an empty frame tree, and a folder of small
// synthetic pictures the widgets read: the four 9 x 9 arrow pictures (one
// colour each, black top-left corner), the 8 x 8 grey grid texture of the
// arrow buttons, and pictures a test writes. The item sound goes to a
// recording audio back end.
#pragma once

#include "platform/Audio.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XPathInfo.hpp"
#include "support/TestPictures.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/Frame.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace widgettest {

using namespace displaytest;

constexpr COLORREF kGrey = 0x00808080;
// The arrow colour of each direction: left, right, up, down.
constexpr COLORREF kArrow[4] = {kRed, kGreen, kBlue, kWhite};
constexpr int kArrowSide = 9;

inline testsupport::Rgb ToRgb(COLORREF c)
{
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

class WidgetFixture : public DisplayFixture {
protected:
    void OpenWidgets(Mode mode, int width = 64, int height = 48)
    {
        Open(mode, width, height);
        dir_ = testsupport::FreshTempDir("widgets");
        std::filesystem::create_directories(dir_ / "scrollbutton");
        std::filesystem::create_directories(dir_ / "textures");
        std::filesystem::create_directories(dir_ / "sound");
        const char* const arrows[4] = {"ScrollLeft.bmp", "ScrollRight.bmp", "ScrollUp.bmp", "ScrollDown.bmp"};
        for (int d = 0; d < 4; ++d)
            WritePicture("scrollbutton/" + std::string(arrows[d]), kArrowSide, kArrowSide, kArrow[d], true);
        WritePicture("textures/grid_texture.bmp", 8, 8, kGrey);
        XMLFile::ClearPathInfo();
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$CurrentDir", dir_.string(), 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$ScrollButton", "/scrollbutton/", 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Textures", "/textures/", 1));
        XMLFile::AddPathInfo(std::make_unique<XPathInfo>("$Sound", "/sound/", 1));
        platform::SetAudio(&audio);
        SetSoundStatus(1);
        DirectMedia::Init();
    }

    // Every frame must be gone before this.
    void CloseWidgets()
    {
        DirectMedia::ReleaseAll();
        platform::SetAudio(nullptr);
        // The fonts a hint or a caption loaded go with the display.
        FontCache::ReleaseAll();
        Resource::ReleaseAll();
        Close();
        std::filesystem::remove_all(dir_);
    }

    // A w x h picture of one colour (black top-left pixel when keyed), under
    // the folder; returns its path.
    std::string WritePicture(const std::string& name, int w, int h, COLORREF colour, bool keyedCorner = false)
    {
        return testsupport::WriteFile(dir_ / name, testsupport::BmpBytes(w, h, [=](int x, int y) {
            return keyedCorner && x == 0 && y == 0 ? testsupport::Rgb{} : ToRgb(colour);
        }));
    }

    std::string FocusSound() const { return XMLFile::ExpandPath("$CurrentDir\\$Sound") + "item_focus.wav"; }

    // How often the item sound was asked for since the last call: 0, 1, or
    // 2 for "more than once".
    int TakeFocusPlays()
    {
        const auto& entries = DirectMedia::GetEntries();
        const auto found = entries.find(FocusSound());
        const int plays = found == entries.end() ? 0 : found->second->state == SoundEntry::kReplay ? 2 : 1;
        DirectMedia::ReleaseAll();
        return plays;
    }

    std::filesystem::path dir_;
    platform::RecordingAudio audio;
};

// A callback that counts its calls in the int it is given.
inline void Count(void* counter)
{
    ++*static_cast<int*>(counter);
}

} // namespace widgettest
