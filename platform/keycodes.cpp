// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keycodes.h"

#include <cctype>

namespace platform {

namespace {
// Scan codes of the US keyboard, by the unshifted character of the key.
constexpr struct {
    char plain, shifted;
    uint8_t scan;
} KEYS[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},  {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A},  {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11},  {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},  {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},  {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22},  {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27},  {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32},  {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35}, {' ', ' ', 0x39},
};
}  // namespace

uint16_t key_for_char(unsigned char c) {
    switch (c) {
        case 0x1B: return 0x011B;
        case 0x08: case 0x7F: return 0x0E08;
        case 0x09: return 0x0F09;
        case 0x0D: case 0x0A: return 0x1C0D;
        default: break;
    }
    for (const auto& k : KEYS)
        if (k.plain == static_cast<char>(c) || k.shifted == static_cast<char>(c))
            return static_cast<uint16_t>(k.scan << 8 | c);
    if (c >= 1 && c <= 26) {  // Ctrl+letter: the letter's scan code, the control character
        for (const auto& k : KEYS)
            if (k.plain == 'a' + c - 1) return static_cast<uint16_t>(k.scan << 8 | c);
    }
    if (c >= 0x80) return c;  // a character no US key types: character byte alone
    return 0;
}

}  // namespace platform
