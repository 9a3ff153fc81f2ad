// The game's key codes: the classic 8-bit keyboard scan codes (Escape 0x01,
// Enter 0x1C, the extended keys with the high bit set, as the arrows 0xC8,
// 0xCB, 0xCD, 0xD0), which the settings file stores.
//
// Offers: the one table from SDL's scancodes (physical keys, so the codes do
// not change with the keyboard layout) to these codes, and back.
// Does not offer: characters (the shell's keyboard table turns codes into
// characters), key names.
#pragma once

namespace platform {

// The game's code of an SDL scancode (a USB HID usage id), 0 for a key the
// game has no code for.
int ScanCodeFromSdl(int sdlScancode);

// The first SDL scancode whose game code is the given one, 0 when none is.
int SdlFromScanCode(int code);

} // namespace platform
