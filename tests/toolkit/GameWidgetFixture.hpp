// Widgets on the generated game data, driven through the real per-pass
// dispatch: an 800 x 600 display, the alias table of the data folder, the
// keyboard and mouse over injected events, a virtual clock, a recording
// sound back end and a desktop panel that composes its children.
#pragma once

#include "platform/Audio.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/DisplayFixture.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "support/TempDir.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/FrameFixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace widgettest {

using namespace displaytest;

inline const std::string kGameData = QT_GAME_DATA_DIR;

constexpr int kEnter = 0x1C;
constexpr int kPadEnter = 0x9C;
constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeftShift = 42;

class GameWidgetFixture : public DisplayFixture {
protected:
    // False (and the test skipped) without generated data.
    bool OpenGame(Mode mode)
    {
        if (!std::filesystem::exists(kGameData + "/environment.xml")) {
            skipped_ = true;
            return false;
        }
        Open(mode, 800, 600);
        inside_ = std::make_unique<testsupport::ScopedCurrentDir>(kGameData);
        EXPECT_EQ(XMLFile::LoadPathInfo("environment.xml"), 1);
        EXPECT_TRUE(platform::OpenInput());
        // The pointer where a new process has it, not where an earlier test
        // left it (over a widget, it would hover it); the warp is no input.
        platform::WarpPointer(0, 0);
        platform::ClearInput();
        platform::SetLockToggles(false, false);
        Mouse::SetActive(1);
        EXPECT_EQ(Mouse::CreateDevice(nullptr), 0);
        EXPECT_EQ(Keyboard::CreateDevice(nullptr), 0);
        platform::SetCursorBackend(&cursor);
        Mouse::ShowCursor(1);
        Keyboard::Poll();
        Keyboard::Poll();
        platform::SetClock(&clock);
        platform::SetAudio(&audio);
        SetSoundStatus(1);
        EXPECT_EQ(DirectMedia::Init(), 0);
        desktop = std::make_unique<frametest::TestPanel>("desktop", nullptr, 0, 0, 0, 800, 600, 0);
        return true;
    }

    void CloseGame()
    {
        if (skipped_)
            return;
        Frame::DeleteAllTimers();
        Frame::RemoveCurrentHint(nullptr);
        desktop.reset();
        DirectMedia::ReleaseAll();
        platform::SetAudio(nullptr);
        platform::SetClock(nullptr);
        platform::SetCursorBackend(nullptr);
        platform::SetLockToggles(false, false);
        FontCache::ReleaseAll();
        Resource::ReleaseAll();
        inside_.reset();
        Close();
    }

    // One pass of the main loop's input part.
    void Pass()
    {
        platform::PumpEvents();
        clock.Advance(13);
        desktop->HandlerEvents();
        if (EndSoundPass())
            ++soundPasses_;
    }
    // Pressed in one pass and released in the next: the key is struck for
    // the pass after that, whose keyboard event sees it; that pass is run.
    void Stroke(int key)
    {
        platform::PushKey(key, true);
        Pass();
        platform::PushKey(key, false);
        Pass();
        Pass();
    }
    // Two keys released in the same pass.
    void StrokeTogether(int first, int second)
    {
        platform::PushKey(first, true);
        platform::PushKey(second, true);
        Pass();
        platform::PushKey(first, false);
        platform::PushKey(second, false);
        Pass();
        Pass();
    }
    // The pointer to a point of the frame (the display is a window of the
    // frame's size), then one pass.
    void MoveTo(int x, int y)
    {
        platform::WarpPointer(x, y);
        Pass();
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        platform::PushLeftButton(true);
        Pass();
        platform::PushLeftButton(false);
        Pass();
    }

    // The end of a pass for the sound manager: whether the item sound was
    // asked for since the last end (a first play, or a replay of the shared
    // sound); then the replay requests are carried out.
    bool EndSoundPass()
    {
        const auto found = DirectMedia::GetEntries().find(XMLFile::ExpandPath("$CurrentDir\\$Sound") +
                                                          "item_focus.wav");
        bool asked = false;
        if (found == DirectMedia::GetEntries().end()) {
            soundSeen_ = false;
        } else {
            asked = !soundSeen_ || found->second->state == SoundEntry::kReplay;
            soundSeen_ = true;
        }
        DirectMedia::Update();
        return asked;
    }
    // The passes that asked for the item sound since the last call.
    int TakeSoundPasses()
    {
        const int passes = soundPasses_;
        soundPasses_ = 0;
        return passes;
    }

    bool skipped_ = false;
    bool soundSeen_ = false;
    int soundPasses_ = 0;
    platform::RecordingCursor cursor;
    platform::VirtualClock clock;
    platform::RecordingAudio audio;
    std::unique_ptr<testsupport::ScopedCurrentDir> inside_;
    std::unique_ptr<frametest::TestPanel> desktop;
};

} // namespace widgettest
