// Opening the input devices with the system object and releasing them with it.
#include "app/ProcessReset.hpp"
#include "shell/SystemObject.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Pushes key and mouse events through the platform layer and polls them twice over, with the
// devices open and after the system object that owns them is gone, to show that a second
// initialisation works like the first.
TEST(DirectInput, DevicesLiveFromInitUntilTheSystemObjectIsDeleted)
{
    ASSERT_TRUE(platform::OpenInput());
    ResetProcess();
    SetWindowArea({0, 0, 800, 600});
    Mouse::SetActive(1);

    for (int start = 0; start < 2; ++start) { // a start, then a re-initialisation
        auto system = std::make_unique<SystemObject>();
        EXPECT_EQ(DirectInput::GetDirectInput(), 0);
        ASSERT_EQ(DirectInput::Init(nullptr), 0);
        EXPECT_EQ(DirectInput::GetDirectInput(), 1);

        platform::PushKey(0x39, true);
        platform::PushMouseMove(3, 0);
        platform::PumpEvents();
        Mouse::ResetFrame();
        Mouse::Poll();
        Keyboard::Poll();
        EXPECT_EQ(Keyboard::IsKeyDown(0x39), 1) << start;
        EXPECT_EQ(Mouse::HasMoved(), 1) << start;

        // The release is polled while the devices still exist, so the key is already up when the
        // later check expects a new press to go unread.
        platform::PushKey(0x39, false);
        platform::PumpEvents();
        Keyboard::Poll();
        system.reset();
        EXPECT_EQ(DirectInput::GetDirectInput(), 0);

        // Without devices nothing more is read.
        platform::PushKey(0x39, true);
        platform::PushMouseMove(3, 0);
        platform::PumpEvents();
        Mouse::ResetFrame();
        Mouse::Poll();
        Keyboard::Poll();
        EXPECT_EQ(Keyboard::IsKeyDown(0x39), 0) << start;
        EXPECT_EQ(Mouse::HasMoved(), 0) << start;
        // Drops the unread events, which the next start would otherwise pick up.
        platform::ClearInput();
    }
    ResetProcess();
}

} // namespace
