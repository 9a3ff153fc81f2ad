// The table from physical keys (USB HID usage ids, which SDL's scancodes
// are) to the game's key codes.
#include "platform/ScanCodes.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the two lookups between USB usage ids and key codes against a keyboard table written out
// by hand. One test sends each row forward through ScanCodeFromSdl, the next sends the codes back
// through SdlFromScanCode, and the last covers values outside the table. The tests share only the
// constant kKeyboard and need no setup, so they can run in any order.
struct Key {
    const char* name;
    int usage; // USB HID usage id
    // A right-hand or keypad twin can sit 0x80 above its partner: Left Ctrl is 0x1D and Right Ctrl
    // 0x9D, Return is 0x1C and Keypad Enter 0x9C.
    int code;
};

// A 105-key ISO keyboard, row by row.
const Key kKeyboard[] = {
    {"Escape", 41, 0x01},      {"F1", 58, 0x3B},           {"F2", 59, 0x3C},          {"F3", 60, 0x3D},
    {"F4", 61, 0x3E},          {"F5", 62, 0x3F},           {"F6", 63, 0x40},          {"F7", 64, 0x41},
    {"F8", 65, 0x42},          {"F9", 66, 0x43},           {"F10", 67, 0x44},         {"F11", 68, 0x57},
    {"F12", 69, 0x58},         {"PrintScreen", 70, 0xB7},  {"ScrollLock", 71, 0x46},  {"Pause", 72, 0xC5},
    {"`", 53, 0x29},           {"1", 30, 0x02},            {"2", 31, 0x03},           {"3", 32, 0x04},
    {"4", 33, 0x05},           {"5", 34, 0x06},            {"6", 35, 0x07},           {"7", 36, 0x08},
    {"8", 37, 0x09},           {"9", 38, 0x0A},            {"0", 39, 0x0B},           {"-", 45, 0x0C},
    {"=", 46, 0x0D},           {"Backspace", 42, 0x0E},    {"Tab", 43, 0x0F},         {"Q", 20, 0x10},
    {"W", 26, 0x11},           {"E", 8, 0x12},             {"R", 21, 0x13},           {"T", 23, 0x14},
    {"Y", 28, 0x15},           {"U", 24, 0x16},            {"I", 12, 0x17},           {"O", 18, 0x18},
    {"P", 19, 0x19},           {"[", 47, 0x1A},            {"]", 48, 0x1B},           {"CapsLock", 57, 0x3A},
    {"A", 4, 0x1E},            {"S", 22, 0x1F},            {"D", 7, 0x20},            {"F", 9, 0x21},
    {"G", 10, 0x22},           {"H", 11, 0x23},            {"J", 13, 0x24},           {"K", 14, 0x25},
    {"L", 15, 0x26},           {";", 51, 0x27},            {"'", 52, 0x28},           {"ISO #", 50, 0x2B},
    {"Return", 40, 0x1C},      {"Left Shift", 225, 0x2A},  {"ISO \\", 100, 0x56},     {"Z", 29, 0x2C},
    {"X", 27, 0x2D},           {"C", 6, 0x2E},             {"V", 25, 0x2F},           {"B", 5, 0x30},
    {"N", 17, 0x31},           {"M", 16, 0x32},            {",", 54, 0x33},           {".", 55, 0x34},
    {"/", 56, 0x35},           {"Right Shift", 229, 0x36}, {"Left Ctrl", 224, 0x1D},  {"Left GUI", 227, 0xDB},
    {"Left Alt", 226, 0x38},   {"Space", 44, 0x39},        {"Right Alt", 230, 0xB8},  {"Right GUI", 231, 0xDC},
    {"Application", 101, 0xDD}, {"Right Ctrl", 228, 0x9D}, {"Insert", 73, 0xD2},      {"Home", 74, 0xC7},
    {"PageUp", 75, 0xC9},      {"Delete", 76, 0xD3},       {"End", 77, 0xCF},         {"PageDown", 78, 0xD1},
    {"Up", 82, 0xC8},          {"Left", 80, 0xCB},         {"Down", 81, 0xD0},        {"Right", 79, 0xCD},
    {"Numlock", 83, 0x45},     {"Keypad /", 84, 0xB5},     {"Keypad *", 85, 0x37},    {"Keypad -", 86, 0x4A},
    {"Keypad 7", 95, 0x47},    {"Keypad 8", 96, 0x48},     {"Keypad 9", 97, 0x49},    {"Keypad +", 87, 0x4E},
    {"Keypad 4", 92, 0x4B},    {"Keypad 5", 93, 0x4C},     {"Keypad 6", 94, 0x4D},    {"Keypad 1", 89, 0x4F},
    {"Keypad 2", 90, 0x50},    {"Keypad 3", 91, 0x51},     {"Keypad Enter", 88, 0x9C}, {"Keypad 0", 98, 0x52},
    {"Keypad .", 99, 0x53},
};

TEST(ScanCodes, EveryKeyOfAnIsoKeyboardHasItsOwnCode)
{
    // Stops the test if a row is lost or added, since the loop alone would still pass with a
    // shorter table.
    ASSERT_EQ(std::size(kKeyboard), 105u);
    std::set<int> codes;
    for (const Key& key : kKeyboard) {
        EXPECT_EQ(platform::ScanCodeFromSdl(key.usage), key.code) << key.name;
        codes.insert(key.code);
    }
    // The set drops duplicates, so two rows with one code would leave 104. It holds the expected
    // codes; the comparison in the loop carries the result over to the function.
    EXPECT_EQ(codes.size(), 105u);
}

TEST(ScanCodes, CodesMapBackToTheirKey)
{
    for (const Key& key : kKeyboard) {
        // Two usages lead to 0x2B but the way back can give only one, so the row with usage 50
        // must return 49.
        const int usage = key.usage == 50 ? 49 : key.usage; // '#' shares its code with the ANSI backslash key
        EXPECT_EQ(platform::SdlFromScanCode(key.code), usage) << key.name;
    }
}

TEST(ScanCodes, KeysWithoutACodeAndOutOfRangeValues)
{
    struct Case {
        int value;
        int code;
    };
    // In the code column 0 means that the key has no code. -1 and 512 lie just outside SDL's
    // scancode range of 0 to 511, where an unchecked table lookup would read past its ends.
    const Case cases[] = {
        {0, 0},  {-1, 0}, {512, 0}, {1000, 0},
        {104, 0x64}, // F13
        {117, 0},    // Help: not a key of the game's keyboard
        {103, 0x8D}, // keypad '='
        {49, 0x2B},  // ANSI backslash
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScanCodeFromSdl(c.value), c.code) << c.value;
    // The way back also answers 0 for no key, both for codes inside a byte, such as 0x54, and for
    // 256 and -1 on either side of it.
    for (int code : {0, 0x54, 0xFF, 256, -1})
        EXPECT_EQ(platform::SdlFromScanCode(code), 0) << code;
}

} // namespace
