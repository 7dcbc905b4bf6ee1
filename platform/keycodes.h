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
}  // namespace platform
