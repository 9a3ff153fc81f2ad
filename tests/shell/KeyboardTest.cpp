// Key states across polls, typed through SDL's event queue, and the
// character table.
#include "app/ProcessReset.hpp"
#include "shell/Keyboard.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int kA = 0x1E;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::OpenInput());
        ResetProcess();
        ASSERT_EQ(Keyboard::CreateDevice(nullptr), 0);
        // Two polls with every key up leave every state up.
        Keyboard::Poll();
        Keyboard::Poll();
    }
    void TearDown() override { ResetProcess(); }

    // One pass: the key events reach the state, then the poll.
    static void Pass(std::initializer_list<std::pair<int, bool>> keys = {})
    {
        for (const auto& [code, down] : keys)
            platform::PushKey(code, down);
        platform::PumpEvents();
        Keyboard::Poll();
    }
};

struct Step {
    int change; // +1 pressed before this poll, -1 released, 0 neither
    int down;
    int state;
};

void RunSteps(const char* what, std::initializer_list<Step> steps)
{
    int poll = 0;
    for (const Step& step : steps) {
        ++poll;
        if (step.change != 0)
            platform::PushKey(kA, step.change > 0);
        platform::PumpEvents();
        Keyboard::Poll();
        EXPECT_EQ(Keyboard::IsKeyDown(kA), step.down) << what << ", poll " << poll;
        EXPECT_EQ(Keyboard::GetKeyState(kA), step.state) << what << ", poll " << poll;
        EXPECT_EQ(Keyboard::IsKeyStroke(kA), step.state == Keyboard::kStruck ? 1 : 0) << what << ", poll " << poll;
    }
}

TEST_F(KeyboardTest, StatesAcrossPolls)
{
    using K = Keyboard;
    RunSteps("held three polls", {{+1, 1, K::kHeld}, {0, 1, K::kHeld}, {0, 1, K::kHeld}, {-1, 0, K::kStruck},
                                  {0, 0, K::kUp}});
    RunSteps("struck for one poll only", {{+1, 1, K::kHeld}, {-1, 0, K::kStruck}, {0, 0, K::kUp}, {0, 0, K::kUp}});
    RunSteps("pressed again while struck", {{+1, 1, K::kHeld}, {-1, 0, K::kStruck}, {+1, 1, K::kStruck},
                                            {0, 1, K::kStruck}, {-1, 0, K::kUp}, {+1, 1, K::kHeld},
                                            {-1, 0, K::kStruck}, {0, 0, K::kUp}});
}

TEST_F(KeyboardTest, ClearKeyAndResetKeyState)
{
    Pass({{kA, true}});
    Keyboard::ClearKey(kA);
    EXPECT_EQ(Keyboard::IsKeyDown(kA), 0) << "up until the next poll";
    EXPECT_EQ(Keyboard::GetKeyState(kA), Keyboard::kHeld) << "the state is left alone";
    Pass();
    EXPECT_EQ(Keyboard::IsKeyDown(kA), 1) << "still physically down";

    Pass({{kA, false}});
    ASSERT_EQ(Keyboard::IsKeyStroke(kA), 1);
    Keyboard::ResetKeyState(kA);
    EXPECT_EQ(Keyboard::IsKeyStroke(kA), 0);
    EXPECT_EQ(Keyboard::GetStrokeKey(), -1);
    Pass();
    EXPECT_EQ(Keyboard::GetKeyState(kA), Keyboard::kUp);

    // Codes outside 0 to 255 read as up and change nothing.
    Pass({{kA, true}});
    for (int key : {-1, 256, 1000, 4178}) {
        Keyboard::ClearKey(key);
        Keyboard::ResetKeyState(key);
        EXPECT_EQ(Keyboard::IsKeyDown(key), 0) << key;
        EXPECT_EQ(Keyboard::IsKeyStroke(key), 0) << key;
        EXPECT_EQ(Keyboard::GetKeyState(key), Keyboard::kUp) << key;
    }
    EXPECT_EQ(Keyboard::IsKeyDown(kA), 1);
    EXPECT_EQ(Keyboard::GetKeyState(kA), Keyboard::kHeld);
    Pass({{kA, false}});
}

TEST_F(KeyboardTest, StrokeKeyIsTheLowestStruckCode)
{
    EXPECT_EQ(Keyboard::GetStrokeKey(), -1);
    Pass({{0x30, true}, {0xC8, true}, {kA, true}, {0x01, true}});
    EXPECT_EQ(Keyboard::GetStrokeKey(), -1) << "held is not struck";
    Pass({{0x30, false}, {0xC8, false}, {kA, false}});
    EXPECT_EQ(Keyboard::GetStrokeKey(), kA);
    Keyboard::ResetKeyState(kA);
    EXPECT_EQ(Keyboard::GetStrokeKey(), 0x30);
    Pass();
    EXPECT_EQ(Keyboard::GetStrokeKey(), -1);
    Pass({{0x01, false}});
    EXPECT_EQ(Keyboard::GetStrokeKey(), 0x01);
}

TEST_F(KeyboardTest, ExtendedKeysHaveTheirOwnState)
{
    // Keypad Enter and Enter, right and left Alt, the arrows and the keypad
    // digits they share a place with are told apart.
    Pass({{0x9C, true}, {0xB8, true}, {0xC8, true}});
    for (int code : {0x9C, 0xB8, 0xC8})
        EXPECT_EQ(Keyboard::IsKeyDown(code), 1) << code;
    for (int code : {0x1C, 0x38, 0x48})
        EXPECT_EQ(Keyboard::IsKeyDown(code), 0) << code;
    Pass({{0x9C, false}, {0xB8, false}, {0xC8, false}});
}

// A keyboard that is always lost and never comes back.
class LostKeyboard final : public platform::KeyboardDevice {
public:
    explicit LostKeyboard(int& acquires) : acquires_(acquires) {}
    platform::DeviceResult Acquire() override
    {
        ++acquires_;
        return platform::DeviceResult::Lost;
    }
    void Unacquire() override {}
    platform::DeviceResult ReadState(platform::KeyBytes& keys) override
    {
        keys.fill(0x80);
        return platform::DeviceResult::Lost;
    }
    bool PressedWithShift(int) override { return false; }

private:
    int& acquires_;
};

TEST_F(KeyboardTest, ALostKeyboardReadsAllKeysUpAndIsReacquiredABoundedNumberOfTimes)
{
    Pass({{kA, true}});
    ASSERT_EQ(Keyboard::GetKeyState(kA), Keyboard::kHeld);

    int acquires = 0;
    ASSERT_EQ(Keyboard::AttachDevice(std::make_unique<LostKeyboard>(acquires)), 0);
    acquires = 0;
    EXPECT_EQ(Keyboard::Poll(), 0);
    EXPECT_EQ(acquires, Keyboard::kReacquireAttempts);
    EXPECT_EQ(Keyboard::IsKeyDown(kA), 0);
    EXPECT_EQ(Keyboard::IsKeyStroke(kA), 1) << "a held key read as up is struck";
    EXPECT_EQ(Keyboard::IsKeyDown(0x10), 0);
}

TEST_F(KeyboardTest, LockKeys)
{
    platform::SetLockToggles(true, false);
    EXPECT_EQ(Keyboard::IsCapsLockOn(), 1);
    EXPECT_EQ(Keyboard::IsNumLockOn(), 0);
    platform::SetLockToggles(false, true);
    EXPECT_EQ(Keyboard::IsCapsLockOn(), 0);
    EXPECT_EQ(Keyboard::IsNumLockOn(), 1);
    platform::SetLockToggles(false, false);
}

TEST(KeyboardTable, KeyToChar)
{
    struct Case {
        int key;
        int character;
    };
    const Case cases[] = {
        {52, '.'},   {4178, '.'},          // the point on its main key and on the keypad with Num Lock
        {46, 'c'},   {46 + 255, 'C'},      // a letter key and with Shift
        {57, ' '},   {2, '1'},   {2 + 255, '!'}, {3 + 255, '@'},
        {86, '\\'},  {86 + 255, '|'},      // the ISO key beside the left Shift
        {53, '/'},   {181, '/'},           // main and keypad slash
        {55, '*'},   {4274, ','},  {4236, '='},
        {1, -1},     {28, -1},   {156, -1}, {59, -1}, // Escape, Enter, keypad Enter, F1
        {0, -1},     {-1, -1},   {255, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keyboard::KeyToChar(c.key), c.character) << c.key;
}

TEST(KeyboardTable, CharToIndex)
{
    struct Case {
        int character;
        int index;
    };
    const Case cases[] = {
        {65, 33}, {32, 0}, {126, 94}, {31, -1}, {148, -1}, {-1, -1},
        {127, 60}, // the second entries follow: the ISO key's backslash
        {147, 12}, // the last: the keypad comma
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keyboard::CharToIndex(c.character), c.index) << c.character;

    int glyphs = 0;
    for (const Keyboard::CharEntry& entry : Keyboard::GetCharTable())
        glyphs += entry.glyph == entry.character - 32 ? 1 : 0;
    EXPECT_EQ(glyphs, Keyboard::kCharCount);
}

} // namespace
