// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keycodes.h"

#include <cctype>

namespace platform {

namespace {
// Scan codes of the US keyboard, by the unshifted character of the key.
constexpr struct {
    // Both characters of a key share its scan code, so the character byte alone tells "a" from "A"
    // in the finished word.
    char plain, shifted;
    uint8_t scan;
} KEYS[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},  {' ', ' ', 0x39},
};
}  // namespace

// Control codes that have a key of their own are settled first, then the characters in KEYS, then
// Ctrl+letter. The order matters: 0x08 and 0x09 also lie in the range 1..26 and would otherwise
// become Ctrl+H and Ctrl+I.
uint16_t key_for_char(unsigned char c) {
    switch (c) {
        case 0x1B:
            return 0x011B;
        case 0x08:
        case 0x7F:
            return 0x0E08;
        case 0x09:
            return 0x0F09;
        case 0x0D:
        // A line feed counts as Enter too, so its word carries 0x0D and not the 0x0A passed in.
        case 0x0A:
            return 0x1C0D;
        default:
            break;
    }
    // "A" is found as the shifted character of scan code 0x1E and gives 0x1E41.
    for (const auto& k : KEYS)
        if (k.plain == static_cast<char>(c) || k.shifted == static_cast<char>(c))
            return static_cast<uint16_t>(k.scan << 8 | c);
    // For 3, 'a' + 3 - 1 is "c" with scan code 0x2E, which gives 0x2E03.
    if (c >= 1 && c <= 26) {  // Ctrl+letter: the letter's scan code, the control character
        for (const auto& k : KEYS)
            if (k.plain == 'a' + c - 1) return static_cast<uint16_t>(k.scan << 8 | c);
    }
    if (c >= 0x80) return c;  // a character no US key types: character byte alone
    // Only 0 and 0x1C..0x1F get this far.
    return 0;
}

namespace {

// The BIOS words of the functional keys: plain, with Shift, with Ctrl, with Alt (0: the BIOS
// has no word for it).
constexpr struct {
    // Where the BIOS keeps the word under Shift, the shift column repeats the plain word, so the
    // lookup needs no special case for cursor keys.
    uint16_t plain, shift, ctrl, alt;
} FUNCTIONAL[] = {
    {key::F1, 0x5400, 0x5E00, 0x6800},
    {key::F2, 0x5500, 0x5F00, 0x6900},
    {key::F3, 0x5600, 0x6000, 0x6A00},
    {key::F4, 0x5700, 0x6100, 0x6B00},
    {key::F5, 0x5800, 0x6200, 0x6C00},
    {key::F6, 0x5900, 0x6300, 0x6D00},
    {key::F7, 0x5A00, 0x6400, 0x6E00},
    {key::F8, 0x5B00, 0x6500, 0x6F00},
    {key::F9, 0x5C00, 0x6600, 0x7000},
    {key::F10, 0x5D00, 0x6700, 0x7100},
    {F11, 0x8700, 0x8900, 0x8B00},
    {F12, 0x8800, 0x8A00, 0x8C00},
    {key::HOME, key::HOME, 0x7700, 0x9700},
    {key::UP, key::UP, 0x8D00, 0x9800},
    {key::PGUP, key::PGUP, 0x8400, 0x9900},
    {key::LEFT, key::LEFT, 0x7300, 0x9B00},
    {key::RIGHT, key::RIGHT, 0x7400, 0x9D00},
    {key::END, key::END, 0x7500, 0x9F00},
    {key::DOWN, key::DOWN, 0x9100, 0xA000},
    {key::PGDN, key::PGDN, 0x7600, 0xA100},
    {key::INS, key::INS, 0x9200, 0xA200},
    {key::DEL, key::DEL, 0x9300, 0xA300},
    {KEYPAD_BEGIN, KEYPAD_BEGIN, 0x8F00, 0},
};

// Keypad digits 0..9 with Num Lock on: the keypad key's scan code, the digit.
constexpr uint16_t KEYPAD_DIGITS[10] = {0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34,
                                        0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939};
constexpr uint16_t KEYPAD_POINT = 0x532E;  // "." with Num Lock on

}  // namespace

uint16_t functional_key_word(uint16_t plain, int mods) {
    for (const auto& f : FUNCTIONAL) {
        if (f.plain != plain) continue;
        // The first modifier that matches decides, even when its word is 0: Ctrl+Alt+F1 gives
        // 0x6800, and keypad 5 with Ctrl+Alt gives 0 rather than 0x8F00.
        return (mods & MODIFIER_ALT)     ? f.alt
               : (mods & MODIFIER_CTRL)  ? f.ctrl
               : (mods & MODIFIER_SHIFT) ? f.shift
                                    : plain;
    }
    return 0;
}

uint16_t alt_key_word(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The mask drops the character byte: "q" is 0x1071 and becomes 0x1000.
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(key_for_char(c) & 0xFF00);
    // The words follow the digit row from 0x78, so "3" gives 0x7A00 and "9" 0x8000; "0" comes
    // after "9" on that row and takes 0x8100.
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + c - '1') << 8);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    return 0;
}

uint16_t ctrl_key_word(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The letter itself is looked up, not its control character, because key_for_char(0x08) would
    // give Backspace. "h" has scan code 0x23 and 0x68 & 0x1F is 8, so the word is 0x2308.
    if (c >= 'a' && c <= 'z')
        return static_cast<uint16_t>((key_for_char(static_cast<unsigned char>(c)) & 0xFF00) |
                                     (c & 0x1F));
    switch (c) {
        case '2':
        case '@':
            // The character byte is 0 here, but the scan code keeps the word apart from the 0 that
            // means no word.
            return 0x0300;
        case '6':
        case '^':
            return 0x071E;
        case '-':
        case '_':
            return 0x0C1F;
        case '[':
            return 0x1A1B;
        case '\\':
            return 0x2B1C;
        case ']':
            return 0x1B1D;
        default:
            return 0;
    }
}

// The keypad's scan codes differ from those of the main keys for the same characters: "*" is
// 0x372A here and 0x092A from key_for_char().
uint16_t keypad_key_word(char c) {
    switch (c) {
        case '.':
            return KEYPAD_POINT;
        case '*':
            return 0x372A;
        case '+':
            return 0x4E2B;
        case '-':
            return 0x4A2D;
        case '/':
            return 0x352F;
        case '\r':
            return key::ENTER;
        default:
            // The range test guards the index into the ten words of KEYPAD_DIGITS; other
            // characters get the word of the main keyboard.
            return (c >= '0' && c <= '9') ? KEYPAD_DIGITS[c - '0']
                                          : key_for_char(static_cast<unsigned char>(c));
    }
}

// Compares whole words, since the scan code alone is shared with the cursor keys: keypad "1" is
// 0x4F31 and End 0x4F00. The keypad's "*", "+", "-", "/" and Enter give false.
bool is_keypad_numlock_word(uint16_t word) {
    for (uint16_t k : KEYPAD_DIGITS)
        if (word == k) return true;
    return word == KEYPAD_POINT;
}

}  // namespace platform
