// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS keyboard words the system speaks (scan code high, character low).
#pragma once

#include <cstdint>

namespace key {
constexpr uint16_t ESC = 0x011B;
constexpr uint16_t BACKSPACE = 0x0E08;
constexpr uint16_t TAB = 0x0F09;
constexpr uint16_t BACK_TAB = 0x0F00;  // Shift+Tab
constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t SPACE = 0x3920;
constexpr uint16_t F1 = 0x3B00;
constexpr uint16_t F2 = 0x3C00;
constexpr uint16_t F3 = 0x3D00;
constexpr uint16_t F4 = 0x3E00;
constexpr uint16_t F5 = 0x3F00;
constexpr uint16_t F6 = 0x4000;
constexpr uint16_t F7 = 0x4100;
constexpr uint16_t F8 = 0x4200;
constexpr uint16_t F9 = 0x4300;
constexpr uint16_t F10 = 0x4400;
constexpr uint16_t HOME = 0x4700;
constexpr uint16_t UP = 0x4800;
constexpr uint16_t PGUP = 0x4900;
constexpr uint16_t LEFT = 0x4B00;
constexpr uint16_t RIGHT = 0x4D00;
constexpr uint16_t END = 0x4F00;
constexpr uint16_t DOWN = 0x5000;
constexpr uint16_t PGDN = 0x5100;
constexpr uint16_t INS = 0x5200;
constexpr uint16_t DEL = 0x5300;
}  // namespace key

namespace platform {
// The key word a US keyboard gives for a printable character or control code (scan code of
// the key that types it, the character in the low byte); 0 for what no key types.
uint16_t key_for_char(unsigned char c);

// The words of keys pressed with modifiers, shared by the decoders of both systems (the Unix
// terminal's bytes, the Windows console's input records), so that a key gives the same word
// whichever system it was typed on.
constexpr int MODIFIER_SHIFT = 1, MODIFIER_ALT = 2, MODIFIER_CTRL = 4;
constexpr uint16_t KEYPAD_BEGIN = 0x4C00;  // keypad 5 with Num Lock off
constexpr uint16_t F11 = 0x8500, F12 = 0x8600;

// A functional key (F1..F12, the cursor keys, Ins, Del, keypad 5) given by its plain word,
// with modifier bits: Alt before Ctrl before Shift, as the BIOS has them. Cursor keys keep
// their word with Shift (the Shift state tells them apart). 0 where the BIOS has no word, or
// `plain` is no functional key.
uint16_t functional_key_word(uint16_t plain, int mods);
// Alt with a character key: letters give their scan code alone, digits 0x7800..0x8100; 0 for
// the rest.
uint16_t alt_key_word(char c);
// Ctrl with a character key: letters give the control character with the letter's own scan
// code (Ctrl+C 0x2E03, Ctrl+H is not Backspace); Ctrl+2, 6, -, [, \, ] their BIOS words; 0
// for the rest.
uint16_t ctrl_key_word(char c);
// A key of the numeric keypad typing `c` (a digit, ".", "*", "+", "-", "/", CR) with Num Lock
// on, in application keypad mode: its own BIOS word (keypad "1" is 0x4F31).
uint16_t keypad_key_word(char c);
// True for the word of a keypad digit or "." with Num Lock on, as the application keypad gives
// it; with Num Lock off the same key is the cursor key, Ins or Del of its scan code.
bool is_keypad_numlock_word(uint16_t word);
}  // namespace platform
