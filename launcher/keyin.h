// SPDX-License-Identifier: GPL-3.0-or-later
// KEYIN: the launcher's key reader.
#pragma once

#include <cstdint>

// Waits for the next key and returns its 16-bit key word: scan code in the high byte, character
// code in the low byte, as the BIOS extended keyboard read gives it.
uint16_t GETKEY();
