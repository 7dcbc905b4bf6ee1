// SPDX-License-Identifier: GPL-3.0-or-later
// The table of known key sequences: what the terminals we support send for each key, and the
// BIOS key word the key has on a PC. It is written from the terminals' conventions (xterm,
// vt220, rxvt, the Linux console, the kitty keyboard protocol, xterm's modifyOtherKeys) and the
// BIOS key table, not from the decoder, so that the decoder can be checked against it: one by
// one in the unit tests, and in the middle of arbitrary input by the fuzzer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keycodes.h"

namespace known_keys {

enum class Keypad { either, normal, application };  // the keypad mode a sequence is known in

struct Sequence {
    std::string bytes;
    platform::Key key;  // word 0: a sequence of no key, dropped whole
    Keypad keypad = Keypad::either;
};

namespace detail {

// Modifier bits as xterm and kitty send them: the parameter is 1 + the bits.
constexpr int SHIFT = 1, ALT = 2, CTRL = 4, CAPS_LOCK = 64;

// A key of the BIOS's extended set, with its words plain, with Shift, Ctrl and Alt (0: the
// BIOS has none). Alt goes before Ctrl, Ctrl before Shift; Shift is told in any case.
struct Extended {
    uint16_t plain, shift, ctrl, alt;
    uint16_t word(int mods) const {
        return (mods & ALT) ? alt : (mods & CTRL) ? ctrl : (mods & SHIFT) ? shift : plain;
    }
};

constexpr Extended F[12] = {
    {0x3B00, 0x5400, 0x5E00, 0x6800}, {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00}, {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00}, {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00}, {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000}, {0x4400, 0x5D00, 0x6700, 0x7100},
    {0x8500, 0x8700, 0x8900, 0x8B00}, {0x8600, 0x8800, 0x8A00, 0x8C00},
};
// The cursor block and the keys above it keep their word with Shift.
constexpr Extended HOME{0x4700, 0x4700, 0x7700, 0x9700}, UP{0x4800, 0x4800, 0x8D00, 0x9800},
    PGUP{0x4900, 0x4900, 0x8400, 0x9900}, LEFT{0x4B00, 0x4B00, 0x7300, 0x9B00},
    RIGHT{0x4D00, 0x4D00, 0x7400, 0x9D00}, END{0x4F00, 0x4F00, 0x7500, 0x9F00},
    DOWN{0x5000, 0x5000, 0x9100, 0xA000}, PGDN{0x5100, 0x5100, 0x7600, 0xA100},
    INS{0x5200, 0x5200, 0x9200, 0xA200}, DEL{0x5300, 0x5300, 0x9300, 0xA300},
    KP_BEGIN{0x4C00, 0x4C00, 0x8F00, 0};

// The US keyboard: each key's scan code, its character and its character with Shift.
struct UsKey {
    uint8_t scan;
    char plain, shifted;
};
constexpr UsKey US[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
};

inline const UsKey* us_key(char c) {
    for (const UsKey& k : US)
        if (k.plain == c || k.shifted == c) return &k;
    return nullptr;
}
// The word of a typed printable character: its key's scan code and the character.
inline uint16_t typed(char c) {
    if (c == ' ') return 0x3920;
    const UsKey* k = us_key(c);
    return k ? static_cast<uint16_t>(k->scan << 8 | static_cast<unsigned char>(c)) : 0;
}
// Alt with a letter: the letter's scan code alone; with a digit, - or =: the BIOS Alt words.
inline uint16_t alt_word(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(us_key(c)->scan << 8);
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + c - '1') << 8);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    return 0;
}
// Ctrl with a letter: the control character with the letter's scan code.
inline uint16_t ctrl_letter(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<uint16_t>(us_key(c)->scan << 8 | (c & 0x1F));
}

inline std::string csi(const std::string& body) {
    return "\x1b[" + body;
}
inline std::string ss3(const std::string& body) {
    return "\x1bO" + body;
}

struct Builder {
    std::vector<Sequence> out;
    void add(std::string bytes, uint16_t word, bool shift = false, Keypad keypad = Keypad::either) {
        out.push_back({std::move(bytes), {word, word != 0 && shift}, keypad});
    }
    // An extended key by its xterm forms: the plain form, then "CSI 1;m X" (letters) or
    // "CSI n;m ~" (numbers) for every modifier combination.
    void letter_forms(const Extended& k, char final_byte) {
        add(csi(std::string(1, final_byte)), k.plain);
        for (int m = 2; m <= 8; ++m)
            add(csi("1;" + std::to_string(m) + final_byte), k.word(m - 1), (m - 1) & SHIFT);
    }
    void tilde_forms(const Extended& k, int n) {
        const std::string num = std::to_string(n);
        add(csi(num + "~"), k.plain);
        for (int m = 2; m <= 8; ++m)
            add(csi(num + ";" + std::to_string(m) + "~"), k.word(m - 1), (m - 1) & SHIFT);
        // rxvt marks Shift, Ctrl and both in the final byte.
        add(csi(num + "$"), k.word(SHIFT), true);
        add(csi(num + "^"), k.word(CTRL));
        add(csi(num + "@"), k.word(SHIFT | CTRL), true);
    }
};

}  // namespace detail

// Every known sequence, once.
inline const std::vector<Sequence>& sequences() {
    static const std::vector<Sequence> table = [] {
        using namespace detail;
        Builder b;

        // --- plain bytes ---
        for (char c = 0x20; c < 0x7F; ++c) b.add(std::string(1, c), typed(c));
        b.add(std::string(1, '\0'), 0x0300);  // Ctrl+Space, Ctrl+2
        for (char c = 'a'; c <= 'z'; ++c) {
            char code = static_cast<char>(c & 0x1F);
            if (code == 0x08 || code == 0x09 || code == 0x0A || code == 0x0D) continue;
            b.add(std::string(1, code), ctrl_letter(c));
        }
        b.add("\r", 0x1C0D);
        b.add("\n", 0x1C0D);
        b.add("\t", 0x0F09);
        b.add("\x7f", 0x0E08);  // Backspace as DEL
        b.add("\x08", 0x0E08);  // and as BS
        b.add("\x1c", 0x2B1C);
        b.add("\x1d", 0x1B1D);
        b.add("\x1e", 0x071E);
        b.add("\x1f", 0x0C1F);
        // UTF-8 text: the code page 437 character shows it; its byte alone is the word.
        const std::pair<const char*, uint16_t> UTF8[] = {
            {"\xc3\x87", 0x80},     {"\xc3\xbc", 0x81},  {"\xc3\xa9", 0x82}, {"\xc3\xa4", 0x84},
            {"\xc3\xb6", 0x94},     {"\xc3\x9f", 0xE1},  {"\xc2\xb0", 0xF8}, {"\xe2\x94\x80", 0xC4},
            {"\xe2\x96\x88", 0xDB}, {"\xe2\x82\xac", 0},  // the euro sign: no CP437 form
        };
        for (const auto& [bytes, word] : UTF8) b.add(bytes, word);

        // --- Alt by the ESC prefix (ESC O and ESC [ begin sequences) ---
        for (char c = 0x20; c < 0x7F; ++c)
            if (c != 'O' && c != '[') b.add(std::string("\x1b") + c, alt_word(c));
        b.add("\x1b\r", 0);  // Alt+Enter: the BIOS has no word for it

        // --- cursor block, keypad 5 with Num Lock off, F1..F4 ---
        const std::pair<Extended, char> LETTERS[] = {
            {UP, 'A'},       {DOWN, 'B'}, {RIGHT, 'C'}, {LEFT, 'D'}, {HOME, 'H'}, {END, 'F'},
            {KP_BEGIN, 'E'}, {F[0], 'P'}, {F[1], 'Q'},  {F[2], 'R'}, {F[3], 'S'},
        };
        for (const auto& [k, final_byte] : LETTERS) {
            b.letter_forms(k, final_byte);
            b.add(ss3(std::string(1, final_byte)), k.plain);  // application cursor keys, F1..F4
        }
        for (int m = 2; m <= 8; ++m)  // older xterm: SS3 with the modifier, F1..F4
            for (int i = 0; i < 4; ++i)
                b.add(ss3(std::to_string(m) + static_cast<char>('P' + i)), F[i].word(m - 1),
                      (m - 1) & SHIFT);
        b.add(csi("G"), KP_BEGIN.plain);  // the Linux console's keypad 5
        b.add(csi("Z"), 0x0F00, true);    // Shift+Tab: the back-tab word
        for (int i = 0; i < 4; ++i) {     // rxvt: Shift and Ctrl with the cursor keys
            const Extended& k = (i == 0 ? UP : i == 1 ? DOWN : i == 2 ? RIGHT : LEFT);
            b.add(csi(std::string(1, static_cast<char>('a' + i))), k.shift, true);
            b.add(ss3(std::string(1, static_cast<char>('a' + i))), k.ctrl);
        }

        // --- vt220 numbers: editing keys and function keys ---
        const std::pair<Extended, int> TILDES[] = {
            {HOME, 1},  {INS, 2},   {DEL, 3},   {END, 4},   {PGUP, 5},   {PGDN, 6},   {HOME, 7},
            {END, 8},   {F[0], 11}, {F[1], 12}, {F[2], 13}, {F[3], 14},  {F[4], 15},  {F[5], 17},
            {F[6], 18}, {F[7], 19}, {F[8], 20}, {F[9], 21}, {F[10], 23}, {F[11], 24},
        };
        for (const auto& [k, n] : TILDES) b.tilde_forms(k, n);
        // F13..F20 of the Linux console and rxvt are Shift+F3..F10.
        const int SHIFTED_F[] = {25, 26, 28, 29, 31, 32, 33, 34};
        for (int i = 0; i < 8; ++i)
            b.add(csi(std::to_string(SHIFTED_F[i]) + "~"), F[2 + i].shift, true);
        b.add(csi("99~"), 0);   // no key has this number
        b.add(csi("200~"), 0);  // the start of a bracketed paste

        // --- the Linux console's F1..F5 ---
        for (int i = 0; i < 5; ++i)
            b.add(csi(std::string("[") + static_cast<char>('A' + i)), F[i].plain);

        // --- the numeric keypad (SS3): its own words in application keypad mode ---
        const struct {
            char final_byte;
            char c;
            uint16_t application;
        } KEYPAD[] = {
            {'p', '0', 0x5230}, {'q', '1', 0x4F31}, {'r', '2', 0x5032}, {'s', '3', 0x5133},
            {'t', '4', 0x4B34}, {'u', '5', 0x4C35}, {'v', '6', 0x4D36}, {'w', '7', 0x4737},
            {'x', '8', 0x4838}, {'y', '9', 0x4939}, {'n', '.', 0x532E}, {'j', '*', 0x372A},
            {'k', '+', 0x4E2B}, {'m', '-', 0x4A2D}, {'o', '/', 0x352F}, {'M', '\r', 0x1C0D},
        };
        for (const auto& k : KEYPAD) {
            const std::string bytes = ss3(std::string(1, k.final_byte));
            b.add(bytes, k.c == '\r' ? 0x1C0D : typed(k.c), false, Keypad::normal);
            b.add(bytes, k.application, false, Keypad::application);
        }
        // The same keys in the kitty protocol (keypad 0 is 57399, then . / * - + Enter).
        for (int d = 0; d <= 9; ++d) {
            const std::string bytes = csi(std::to_string(57399 + d) + "u");
            b.add(bytes, typed(static_cast<char>('0' + d)), false, Keypad::normal);
            b.add(bytes, KEYPAD[d].application, false, Keypad::application);
        }
        // kitty's keypad keys with Num Lock off: the cursor block.
        const Extended KITTY_KP_KEYS[] = {LEFT, RIGHT, UP, DOWN, PGUP, PGDN, HOME, END, INS, DEL};
        for (int i = 0; i < 10; ++i) {
            b.add(csi(std::to_string(57417 + i) + "u"), KITTY_KP_KEYS[i].plain);
            b.add(csi(std::to_string(57417 + i) + ";2u"), KITTY_KP_KEYS[i].shift, true);
        }

        // --- the kitty keyboard protocol: CSI code ; modifiers [; text] u ---
        for (char c = 'a'; c <= 'z'; ++c) {
            const std::string code = std::to_string(static_cast<int>(c));
            const char capital = static_cast<char>(c - 'a' + 'A');
            b.add(csi(code + "u"), typed(c));
            b.add(csi(code + ";2u"), typed(capital), true);
            b.add(csi(code + ";3u"), alt_word(c));
            b.add(csi(code + ";4u"), alt_word(c), true);
            b.add(csi(code + ";5u"), ctrl_letter(c));
            b.add(csi(code + ";6u"), ctrl_letter(c), true);
            b.add(csi(code + ";7u"), alt_word(c));
            b.add(csi(code + ";" + std::to_string(1 + CAPS_LOCK) + "u"), typed(capital));
            b.add(csi(code + ";" + std::to_string(1 + CAPS_LOCK + SHIFT) + "u"), typed(c), true);
            // With the text the key typed (every key as an escape code).
            b.add(csi(code + ";;" + code + "u"), typed(c));
            b.add(csi(code + ";2;" + std::to_string(static_cast<int>(capital)) + "u"),
                  typed(capital), true);
            b.add(csi(code + ":" + std::to_string(static_cast<int>(capital)) + ";2u"),
                  typed(capital), true);                       // the shifted key reported alongside
            b.add(csi(code + ";2:3u"), 0);                     // a release: no key
            b.add(csi(code + ";2:2u"), typed(capital), true);  // a repeat: a press
        }
        for (char c = '0'; c <= '9'; ++c) {
            const std::string code = std::to_string(static_cast<int>(c));
            b.add(csi(code + "u"), typed(c));
            b.add(csi(code + ";2u"), typed(us_key(c)->shifted), true);
            b.add(csi(code + ";3u"), alt_word(c));
        }
        const struct {
            int code;
            uint16_t plain, ctrl;  // Shift keeps the plain word (Tab: the back-tab)
        } SPECIAL[] = {{13, 0x1C0D, 0x1C0A}, {127, 0x0E08, 0x0E7F}, {32, 0x3920, 0}};
        for (const auto& s : SPECIAL) {
            const std::string code = std::to_string(s.code);
            b.add(csi(code + "u"), s.plain);
            b.add(csi(code + ";2u"), s.plain, true);
            if (s.ctrl) b.add(csi(code + ";5u"), s.ctrl);
            if (s.code != 32) b.add(csi(code + ";3u"), 0);  // Alt+Enter, Alt+Backspace
        }
        b.add(csi("9u"), 0x0F09);
        b.add(csi("9;2u"), 0x0F00, true);
        b.add(csi("9;3u"), 0);
        b.add(csi("9;5u"), 0);
        b.add(csi("27u"), 0x011B);
        b.add(csi("27;2u"), 0x011B, true);
        b.add(csi("27;3u"), 0);
        b.add(csi("57441;2u"), 0);      // the left Shift key pressed on its own
        b.add(csi("57358u"), 0);        // Caps Lock
        b.add(csi("233;;233u"), 0x82);  // a UTF-8 letter as its code point

        // --- xterm's modifyOtherKeys: CSI 27 ; modifiers ; code ~ (the code already shifted) ---
        for (char c = 'a'; c <= 'z'; ++c) {
            const char capital = static_cast<char>(c - 'a' + 'A');
            auto mok = [&](int m, char ch) {
                return csi("27;" + std::to_string(m) + ";" + std::to_string(static_cast<int>(ch)) +
                           "~");
            };
            b.add(mok(2, capital), typed(capital), true);
            b.add(mok(2, c), typed(capital), true);  // terminals that send the key's own letter
            b.add(mok(3, c), alt_word(c));
            b.add(mok(5, c), ctrl_letter(c));
            b.add(mok(6, capital), ctrl_letter(c), true);
        }
        for (const char* sym :
             {"!", "@", "#", "(", ")", "_", "+", "{", "}", ":", "\"", "<", ">", "?", "~", "|"})
            b.add(csi("27;2;" + std::to_string(static_cast<int>(sym[0])) + "~"), typed(sym[0]),
                  true);
        b.add(csi("27;2;32~"), 0x3920, true);
        b.add(csi("27;2;13~"), 0x1C0D, true);
        b.add(csi("27;5;13~"), 0x1C0A);
        b.add(csi("27;2;9~"), 0x0F00, true);
        b.add(csi("27;3;9~"), 0);

        // --- what terminals send that is no key ---
        b.add(csi("?62;22c"), 0);     // device attributes
        b.add(csi(">41;330;0c"), 0);  // secondary device attributes
        b.add(csi("?1u"), 0);         // the kitty protocol's flags
        b.add(csi("<0;10;5M"), 0);    // a mouse click, SGR form
        b.add(csi("<0;10;5m"), 0);
        b.add(csi("M !!"), 0);  // a mouse click, old form
        b.add(csi("2 q"), 0);   // an intermediate byte
        b.add(csi("5;3z"), 0);  // an unknown final byte
        b.add(ss3("z"), 0);
        b.add(csi("[Z"), 0);     // an unknown Linux console key
        b.add("\x1b\x1b[A", 0);  // Alt+Up: dropped whole
        b.add("\x1b\x1bOP", 0);  // Alt+F1
        return b.out;
    }();
    return table;
}

}  // namespace known_keys
