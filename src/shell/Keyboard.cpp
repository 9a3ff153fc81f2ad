// Keyboard state across polls and the character table.
#include "shell/Keyboard.hpp"

namespace {

using Entry = Keyboard::CharEntry;

// The glyph follows from the character, so the two cannot disagree: 65 gives 33.
constexpr Entry E(int character, int key)
{
    return {character, key, character - 32};
}

// The characters 32 to 126 in order, then the characters that a second key
// also types.
constexpr std::array<Entry, Keyboard::kCharCount> kTable = {{
    E(32, 57),    E(33, 257),   E(34, 295),   E(35, 259),   E(36, 260),   E(37, 261),   E(38, 263),
    E(39, 40),    E(40, 265),   E(41, 266),   E(42, 264),   E(43, 268),   E(44, 51),    E(45, 12),
    E(46, 52),    E(47, 53),    E(48, 11),    E(49, 2),     E(50, 3),     E(51, 4),     E(52, 5),
    E(53, 6),     E(54, 7),     E(55, 8),     E(56, 9),     E(57, 10),    E(58, 294),   E(59, 39),
    E(60, 306),   E(61, 13),    E(62, 307),   E(63, 308),   E(64, 258),   E(65, 285),   E(66, 303),
    E(67, 301),   E(68, 287),   E(69, 273),   E(70, 288),   E(71, 289),   E(72, 290),   E(73, 278),
    E(74, 291),   E(75, 292),   E(76, 293),   E(77, 305),   E(78, 304),   E(79, 279),   E(80, 280),
    E(81, 271),   E(82, 274),   E(83, 286),   E(84, 275),   E(85, 277),   E(86, 302),   E(87, 272),
    E(88, 300),   E(89, 276),   E(90, 299),   E(91, 26),    E(92, 43),    E(93, 27),    E(94, 262),
    E(95, 267),   E(96, 41),    E(97, 30),    E(98, 48),    E(99, 46),    E(100, 32),   E(101, 18),
    E(102, 33),   E(103, 34),   E(104, 35),   E(105, 23),   E(106, 36),   E(107, 37),   E(108, 38),
    E(109, 50),   E(110, 49),   E(111, 24),   E(112, 25),   E(113, 16),   E(114, 19),   E(115, 31),
    E(116, 20),   E(117, 22),   E(118, 47),   E(119, 17),   E(120, 45),   E(121, 21),   E(122, 44),
    E(123, 281),  E(124, 298),  E(125, 282),  E(126, 296),
    E(92, 86),    E(124, 341),  E(47, 181),   E(42, 55),    E(45, 74),    E(43, 78),    E(48, 4177),
    E(49, 4174),  E(50, 4175),  E(51, 4176),  E(52, 4170),  E(53, 4171),  E(54, 4172),  E(55, 4166),
    E(56, 4167),  E(57, 4168),  E(46, 4178),  E(63, 115),   E(46, 4221),  E(61, 4236),  E(44, 4274),
}};

// The keyboard device, the key bytes of the last poll and the state of each key.
struct KeyboardState {
    std::unique_ptr<platform::KeyboardDevice> device;
    // Bit 0x80 of a byte is set while its key is down.
    platform::KeyBytes buffer{};
    // Holds KeyState values. They change in UpdateStates, ResetKeyState and ResetKeyboardState,
    // not at the moment the bytes are read.
    std::array<int, 256> states{};
    // Whether Shift was down at the press that made each key held.
    std::array<bool, 256> withShift{};
};
// Never destroyed: the device stays as it is at the end of the process.
KeyboardState& keyboard = *new KeyboardState();

bool InRange(int key)
{
    return key >= 0 && key <= 255;
}

} // namespace

Keyboard::Keyboard() = default;

Keyboard::~Keyboard()
{
    // The device is shared by the whole process, so destroying one Keyboard object takes it away
    // from all users.
    ReleaseDevice();
}

void Keyboard::ResetKeyboardState()
{
    // Releasing first makes sure Unacquire is called before the assignment drops the device.
    ReleaseDevice();
    keyboard = KeyboardState{};
}

int Keyboard::CreateDevice(platform::Window* /*window*/)
{
    ReleaseDevice();
    return AttachDevice(platform::OpenKeyboard());
}

int Keyboard::AttachDevice(std::unique_ptr<platform::KeyboardDevice> newDevice)
{
    ReleaseDevice();
    // The previous device is already gone at this point, so a failure leaves no keyboard at all.
    if (!newDevice)
        return -1;
    keyboard.device = std::move(newDevice);
    // The result can be ignored: when a later read fails, ReadImmediate tries to acquire again.
    keyboard.device->Acquire();
    return 0;
}

void Keyboard::ReleaseDevice()
{
    if (!keyboard.device)
        return;
    keyboard.device->Unacquire();
    keyboard.device.reset();
}

int Keyboard::Poll()
{
    // The order matters, since UpdateStates compares the fresh bytes with the states left by the
    // previous poll.
    ReadImmediate();
    UpdateStates();
    return 0;
}

void Keyboard::ReadImmediate()
{
    // Without a device the old bytes stay, and Poll still runs UpdateStates on them.
    if (!keyboard.device)
        return;
    keyboard.buffer.fill(0);
    if (keyboard.device->ReadState(keyboard.buffer) == platform::DeviceResult::Ok)
        return;
    // Every key reads as up for this poll; try to get the device back, but
    // only a few times, however often it reports itself lost.
    keyboard.buffer.fill(0);
    // Any result other than Lost ends the attempts, success or not. The bytes are not read again
    // here, so keys can show as down from the next poll at the earliest; until then a held key
    // counts as released and turns struck.
    for (int attempt = 0; attempt < kReacquireAttempts; ++attempt)
        if (keyboard.device->Acquire() != platform::DeviceResult::Lost)
            break;
}

// Moves each key one step per call. A key that reads up, down, down, up, up goes through kUp,
// kHeld, kHeld, kStruck, kUp. Calling this twice for one read would end a stroke before anyone saw
// it.
void Keyboard::UpdateStates()
{
    for (std::size_t key = 0; key < keyboard.states.size(); ++key) {
        const bool down = (keyboard.buffer[key] & 0x80) != 0;
        int& state = keyboard.states[key];
        if (down) {
            if (state == kUp) {
                state = kHeld;
                // Taken only on the change from up to held, so letting go of Shift before the key
                // does not alter it. The value is still there when the key is struck, which is
                // when a typed character is usually wanted.
                keyboard.withShift[key] =
                    keyboard.device && keyboard.device->PressedWithShift(static_cast<int>(key));
            }
        } else if (state == kStruck) {
            state = kUp;
        } else if (state == kHeld) {
            state = kStruck;
        }
    }
}

int Keyboard::IsKeyDown(int key)
{
    // Reads the raw byte, so ClearKey shows here at once, while GetKeyState follows only after
    // UpdateStates.
    return InRange(key) && (keyboard.buffer[static_cast<std::size_t>(key)] & 0x80) ? 1 : 0;
}

int Keyboard::IsKeyStroke(int key)
{
    return GetKeyState(key) == kStruck ? 1 : 0;
}

int Keyboard::GetKeyState(int key)
{
    return InRange(key) ? keyboard.states[static_cast<std::size_t>(key)] : kUp;
}

int Keyboard::GetStrokeKey()
{
    // When keys 30 and 48 are struck in the same poll, this returns 30; the other one has to be
    // asked for with IsKeyStroke.
    for (int key = 0; key <= 255; ++key)
        if (keyboard.states[static_cast<std::size_t>(key)] == kStruck)
            return key;
    return -1;
}

int Keyboard::PressedWithShift(int key)
{
    return InRange(key) && keyboard.withShift[static_cast<std::size_t>(key)] ? 1 : 0;
}

// Clears the byte but not the state. The next read from the device fills it again, so a key still
// down comes back.
void Keyboard::ClearKey(int key)
{
    if (InRange(key))
        keyboard.buffer[static_cast<std::size_t>(key)] = 0;
}

// Clears the state but not the byte. If the key is still down, the next UpdateStates sees a new
// press, makes it held and takes Shift afresh.
void Keyboard::ResetKeyState(int key)
{
    if (InRange(key))
        keyboard.states[static_cast<std::size_t>(key)] = kUp;
}

int Keyboard::IsNumLockOn()
{
    return platform::NumLockOn() ? 1 : 0;
}

int Keyboard::IsCapsLockOn()
{
    return platform::CapsLockOn() ? 1 : 0;
}

// The offsets for Shift and the keypad must already be in the code: 30 gives 97, 30 + 255 = 285
// gives 65, and 4177 gives 48. The search runs from the front, so the first match wins.
int Keyboard::KeyToChar(int key)
{
    for (const Entry& entry : kTable)
        if (entry.key == key)
            return entry.character;
    return -1;
}

int Keyboard::CharToIndex(int character)
{
    if (character < 32 || character >= 32 + kCharCount)
        return -1;
    // For 32 to 126 this is simply the character - 32. From 127 on the slot belongs to a
    // second-key entry: 127 reaches entry 95, which holds character 92, and yields 60.
    return kTable[static_cast<std::size_t>(character - 32)].glyph;
}

const std::array<Keyboard::CharEntry, Keyboard::kCharCount>& Keyboard::GetCharTable()
{
    return kTable;
}
