// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// One entry a character; rows of 16. The control range shows the PC's glyphs.
constexpr std::array<const char*, 256> CP437 = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",       // 0x00
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",       // 0x10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",       // 0x20
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",       // 0x30
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",       // 0x40
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",       // 0x50
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",       // 0x60
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",       // 0x70
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",       // 0x80
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",       // 0x90
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",       // 0xA0
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",       // 0xB0
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",       // 0xC0
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",       // 0xD0
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",       // 0xE0
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00A0",  // 0xF0
};

// The code point of a table entry (each is one character of UTF-8).
constexpr char32_t decode(const char* s) {
    // The cast through unsigned char matters where char is signed: a byte such as 0xC3 would
    // otherwise extend to a huge value and fail the range tests.
    auto b = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (b(0) < 0x80) return b(0);
    // For "é", the bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9.
    if (b(0) < 0xE0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

}  // namespace

const char* cp437_utf8(uint8_t c) {
    return CP437[c];
}

char32_t cp437_code_point(uint8_t c) {
    return decode(CP437[c]);
}

int cp437_from_unicode(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
    // The upper half by code point, for names converted by the thousand in a listing.
    using Pair = std::pair<char32_t, uint8_t>;
    // Built on the first call and sorted by code point, which the binary search below relies on.
    static const std::array<Pair, 128> by_code_point = [] {
        std::array<Pair, 128> t{};
        for (int c = 0x80; c < 256; ++c) t[c - 0x80] = {decode(CP437[c]), static_cast<uint8_t>(c)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    // Codes in the index start at 0x80, so a pair with code 0 sorts just before the entry for u,
    // and the search lands on that entry if there is one.
    auto it = std::lower_bound(by_code_point.begin(), by_code_point.end(), Pair{u, 0});
    return it != by_code_point.end() && it->first == u ? it->second : -1;
}

namespace {

// The length of the UTF-8 character at text[i] and its code point; 0 when the bytes there are
// not one (a stray continuation byte, a character cut short, an overlong form, a surrogate,
// beyond U+10FFFF).
size_t utf8_char(std::string_view text, size_t i, char32_t& u) {
    auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<uint8_t>(text[k])); };
    const char32_t b = byte(i);
    if (b < 0x80) {
        u = b;
        return 1;
    }
    size_t len;
    char32_t min;
    if (b >= 0xC2 && b < 0xE0) {
        len = 2, min = 0x80, u = b & 0x1F;
    } else if (b >= 0xE0 && b < 0xF0) {
        len = 3, min = 0x800, u = b & 0x0F;
    } else if (b >= 0xF0 && b < 0xF5) {
        len = 4, min = 0x10000, u = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        u = u << 6 | (byte(i + k) & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u < 0xE000)) return 0;
    return len;
}

uint8_t cell_of(char32_t u) {
    if (u < 0x20 || u == 0x7F) return static_cast<uint8_t>(u);
    int c = cp437_from_unicode(u);
    return c < 0 ? PLACEHOLDER_CELL : static_cast<uint8_t>(c);
}

}  // namespace

std::vector<ShownChar> shown_chars(std::string_view text) {
    std::vector<ShownChar> chars;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t u = 0;
        size_t len = utf8_char(text, i, u);
        chars.push_back({i, len ? len : 1, len ? cell_of(u) : PLACEHOLDER_CELL});
        i += len ? len : 1;
    }
    return chars;
}

std::string screen_cells(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(text);  // ASCII: each byte is its own cell
    std::string cells;
    cells.reserve(text.size());
    for (const ShownChar& c : shown_chars(text)) cells += static_cast<char>(c.cell);
    return cells;
}

}  // namespace platform
