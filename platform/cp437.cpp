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
    auto b = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (b(0) < 0x80) return b(0);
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
    static const std::array<Pair, 128> by_code_point = [] {
        std::array<Pair, 128> t{};
        for (int c = 0x80; c < 256; ++c) t[c - 0x80] = {decode(CP437[c]), static_cast<uint8_t>(c)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    auto it = std::lower_bound(by_code_point.begin(), by_code_point.end(), Pair{u, 0});
    return it != by_code_point.end() && it->first == u ? it->second : -1;
}

bool utf8_from_cp437(const char* text, char* out, size_t size) {
    size_t n = 0;
    for (const char* p = text; *p; ++p) {
        auto c = static_cast<uint8_t>(*p);
        char ascii[2] = {static_cast<char>(c), '\0'};
        const char* form = c < 0x80 ? ascii : CP437[c];
        size_t len = std::strlen(form);
        if (n + len >= size) {
            if (size > 0) out[0] = '\0';
            return false;
        }
        std::memcpy(out + n, form, len);
        n += len;
    }
    if (size == 0) return false;
    out[n] = '\0';
    return true;
}

std::string utf8_from_cp437(const std::string& text) {
    std::string out(text.size() * 3 + 1, '\0');  // at most three bytes a character
    utf8_from_cp437(text.c_str(), out.data(), out.size());
    out.resize(std::strlen(out.c_str()));
    return out;
}

bool cp437_from_utf8(std::string_view text, std::string& out) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        out.assign(text);  // ASCII, the same in both
        return true;
    }
    out.clear();
    auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(text[i])); };
    auto follows = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    for (size_t i = 0; i < text.size();) {
        char32_t b = byte(i);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Every character of the code page is below U+10000: two or three bytes.
        char32_t u;
        if (b >= 0xC0 && b < 0xE0 && follows(i + 1)) {
            u = (b & 0x1F) << 6 | (byte(i + 1) & 0x3F);
            if (u < 0x80) return false;
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && follows(i + 1) && follows(i + 2)) {
            u = (b & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
            if (u < 0x800) return false;
            i += 3;
        } else {
            return false;
        }
        int c = cp437_from_unicode(u);
        if (c < 0) return false;
        out += static_cast<char>(c);
    }
    return true;
}

}  // namespace platform
