// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/keydecode.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/keycodes.h"

namespace platform {

namespace {

constexpr unsigned char ESC = 0x1B;
// Modifier bits as xterm and kitty send them (the parameter is 1 + the bits).
constexpr int SHIFT = MODIFIER_SHIFT, ALT = MODIFIER_ALT, CTRL = MODIFIER_CTRL, CAPS_LOCK = 64;
// Where the kitty protocol numbers the keypad keys (with "disambiguate" they come as CSI u).
constexpr int KITTY_KP_0 = 57399, KITTY_KP_BEGIN = 57427;

Decoded key_of(uint16_t word, bool shift, size_t length) {
    if (word == 0) return {Decoded::IGNORED, length, {}};
    return {Decoded::KEY, length, {word, shift}};
}
Decoded ignored(size_t length) {
    return {Decoded::IGNORED, length, {}};
}
Decoded incomplete() {
    return {Decoded::INCOMPLETE, 0, {}};
}

Decoded functional(uint16_t plain, int mods, size_t length) {
    return key_of(functional_key_word(plain, mods), mods & SHIFT, length);
}

// The character Shift gives on a US keyboard (letters and the symbol keys).
char shifted(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    constexpr char PLAIN[] = "1234567890-=[]\\;',./`", SHIFTED[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (int i = 0; PLAIN[i]; ++i)
        if (PLAIN[i] == c) return SHIFTED[i];
    return c;
}

// A key that types a character (or Enter, Tab, Backspace, Esc), given by its code point and
// modifier bits, as the kitty protocol and modifyOtherKeys report it. `typed`: the code is the
// character the key typed, Shift already applied (modifyOtherKeys, kitty's text); otherwise it
// is the key's own character, which Shift changes as on a US keyboard.
Decoded text_key(long code, int mods, size_t length, bool typed) {
    bool shift = mods & SHIFT;
    switch (code) {
        case 13:
            return key_of((mods & ALT) ? 0 : (mods & CTRL) ? 0x1C0A : key::ENTER, shift, length);
        case 9:
            if (mods & (ALT | CTRL)) return ignored(length);
            return key_of(shift ? key::BACK_TAB : key::TAB, shift, length);
        case 27:
            return key_of((mods & ALT) ? 0 : key::ESC, shift, length);
        case 8:
        case 127:
            return key_of((mods & ALT)    ? 0
                          : (mods & CTRL) ? 0x0E7F
                                          : key::BACKSPACE,
                          shift, length);
        case 32:
            return key_of(key::SPACE, shift, length);
        default:
            break;
    }
    if (code > 32 && code < 127) {
        char c = static_cast<char>(code);
        if (mods & ALT) return key_of(alt_key_word(c), shift, length);
        if (mods & CTRL) return key_of(ctrl_key_word(c), shift, length);
        return key_of(key_for_char(static_cast<unsigned char>(shift && !typed ? shifted(c) : c)),
                      shift, length);
    }
    int cp = code >= 0x80 ? cp437_from_unicode(static_cast<char32_t>(code)) : -1;
    if (cp < 0 || (mods & (ALT | CTRL))) return ignored(length);
    return key_of(key_for_char(static_cast<unsigned char>(cp)), shift, length);
}

// A key of the numeric keypad that types `c`: its own BIOS word in application keypad mode,
// the character's word otherwise.
Decoded keypad_key(char c, int mods, bool application, size_t length) {
    bool shift = mods & SHIFT;
    if (!application || (mods & (ALT | CTRL))) {
        Decoded d = text_key(c, mods & ~SHIFT, length, true);
        d.key.shift = d.kind == Decoded::KEY && shift;
        return d;
    }
    return key_of(keypad_key_word(c), shift, length);
}

// The parameters of a control sequence: up to 8 numbers, each with up to 3 sub-parameters
// (kitty separates those with ':'). -1 is an empty or missing number.
struct Params {
    static constexpr int N = 8, SUB = 3;
    long v[N][SUB];
    int count = 0;
    char marker = 0;        // private marker '<', '=', '>' or '?'
    char intermediate = 0;  // last intermediate byte (0x20..0x2F), if any
    Params() {
        for (auto& p : v)
            for (long& x : p) x = -1;
    }
    // Parameters past the first N are counted but not kept: they read as missing.
    long at(int i, int sub = 0) const {
        return i >= 0 && i < count && i < N && sub >= 0 && sub < SUB ? v[i][sub] : -1;
    }
    // The modifier bits of parameter i (xterm and kitty: 1 + bits; missing means none).
    int mods(int i, int bits = SHIFT | ALT | CTRL) const {
        long m = at(i);
        return m > 1 ? static_cast<int>((m - 1) & bits) : 0;
    }
};

// Reads parameter and intermediate bytes from `pos` up to the final byte. Returns the index of
// the final byte, or -1 when the bytes end first, or -2 with `bad` at a byte no sequence holds.
constexpr size_t MAX_SEQUENCE = 256;  // longer is no key: what came is dropped
long scan_sequence(std::string_view s, size_t pos, Params& p, size_t& bad) {
    if (pos < s.size() && s[pos] >= '<' && s[pos] <= '?') p.marker = s[pos++];
    int sub = 0;
    for (size_t i = pos; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (i >= MAX_SEQUENCE) {
            bad = i;
            return -2;
        }
        if (c >= '0' && c <= '9') {
            if (p.count == 0) p.count = 1;
            if (p.count <= Params::N && sub < Params::SUB) {
                long& x = p.v[p.count - 1][sub];
                x = (x < 0 ? 0 : x) * 10 + (c - '0');
                if (x > 1'000'000) x = 1'000'000;
            }
        } else if (c == ';') {
            if (p.count == 0) p.count = 1;
            ++p.count;
            sub = 0;
        } else if (c == ':') {
            if (p.count == 0) p.count = 1;
            ++sub;
        } else if (c == '$' && !p.marker) {
            if (p.count > Params::N) p.count = Params::N;
            return static_cast<long>(i);  // rxvt's final byte of Shift+Ins and the like
        } else if (c >= 0x20 && c <= 0x2F) {
            p.intermediate = static_cast<char>(c);
        } else if (c >= 0x40 && c <= 0x7E) {
            if (p.count > Params::N) p.count = Params::N;
            return static_cast<long>(i);
        } else if (c >= 0x3C && c <= 0x3F) {
            // a marker byte after the start: a sequence of no key, read on to its end
        } else {
            bad = i;
            return -2;
        }
    }
    return -1;
}

// The keys of the vt220 form CSI n ~ (also xterm, tmux, the Linux console, rxvt).
uint16_t tilde_key(long n, int& mods) {
    switch (n) {
        case 1:
        case 7:
            return key::HOME;
        case 2:
            return key::INS;
        case 3:
            return key::DEL;
        case 4:
        case 8:
            return key::END;
        case 5:
            return key::PGUP;
        case 6:
            return key::PGDN;
        case 11:
            return key::F1;
        case 12:
            return key::F2;
        case 13:
            return key::F3;
        case 14:
            return key::F4;
        case 15:
            return key::F5;
        case 17:
            return key::F6;
        case 18:
            return key::F7;
        case 19:
            return key::F8;
        case 20:
            return key::F9;
        case 21:
            return key::F10;
        case 23:
            return F11;
        case 24:
            return F12;
        default:
            break;
    }
    // F13..F20 are Shift+F3..F10 on the Linux console and rxvt.
    constexpr long SHIFTED_F[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i)
        if (SHIFTED_F[i] == n) {
            mods |= SHIFT;
            return static_cast<uint16_t>(key::F3 + (i << 8));
        }
    return 0;
}

// The key of a final letter, shared by CSI and SS3: cursor keys, Home, End, F1..F4.
uint16_t letter_key(char c) {
    switch (c) {
        case 'A':
            return key::UP;
        case 'B':
            return key::DOWN;
        case 'C':
            return key::RIGHT;
        case 'D':
            return key::LEFT;
        case 'H':
            return key::HOME;
        case 'F':
            return key::END;
        case 'E':
        case 'G':
            return KEYPAD_BEGIN;
        case 'P':
            return key::F1;
        case 'Q':
            return key::F2;
        case 'R':
            return key::F3;
        case 'S':
            return key::F4;
        default:
            return 0;
    }
}

Decoded kitty_key(const Params& p, const KeyDecodeOptions& options, size_t length) {
    long code = p.at(0);
    int mods = p.mods(1);
    if (code >= KITTY_KP_0 && code <= KITTY_KP_0 + 9)
        return keypad_key(static_cast<char>('0' + code - KITTY_KP_0), mods,
                          options.application_keypad, length);
    constexpr char KP_CHARS[] = "./*-+\r=,";  // KP_DECIMAL .. KP_SEPARATOR
    if (code >= KITTY_KP_0 + 10 && code <= KITTY_KP_0 + 17)
        return keypad_key(KP_CHARS[code - KITTY_KP_0 - 10], mods, options.application_keypad,
                          length);
    constexpr uint16_t KP_KEYS[] = {key::LEFT, key::RIGHT, key::UP,     key::DOWN,
                                    key::PGUP, key::PGDN,  key::HOME,   key::END,
                                    key::INS,  key::DEL,   KEYPAD_BEGIN};
    if (code >= KITTY_KP_0 + 18 && code <= KITTY_KP_BEGIN)
        return functional(KP_KEYS[code - KITTY_KP_0 - 18], mods, length);
    if (code >= 57344) return ignored(length);  // lock, media and modifier keys, F13 and up
    // The text the key typed, when the terminal sends it along (Ctrl and Alt type none).
    long text = p.at(2);
    if (text > 0 && !(mods & (ALT | CTRL))) return text_key(text, mods, length, true);
    // Without it, Caps Lock turns a letter into the other case, as Shift does.
    if (p.mods(1, CAPS_LOCK) && code >= 'a' && code <= 'z')
        return text_key((mods & SHIFT) ? code : code - 'a' + 'A', mods, length, true);
    return text_key(code, mods, length, false);
}

Decoded decode_csi(std::string_view s, const KeyDecodeOptions& options, bool at_end) {
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (s.size() > 2 && s[2] == '[') {
        if (s.size() == 3) return at_end ? ignored(3) : incomplete();
        char c = s[3];
        if (c >= 'A' && c <= 'E')
            return functional(static_cast<uint16_t>(key::F1 + ((c - 'A') << 8)), 0, 4);
        return ignored(4);
    }
    // A mouse report of the old form, ESC [ M and three bytes of button and position (a
    // terminal left in mouse mode by another program): dropped whole, or its bytes would be
    // taken for typed keys.
    if (s.size() > 2 && s[2] == 'M') {
        constexpr size_t MOUSE_REPORT = 6;
        if (s.size() < MOUSE_REPORT) return at_end ? ignored(s.size()) : incomplete();
        return ignored(MOUSE_REPORT);
    }
    Params p;
    size_t bad = 0;
    long fin = scan_sequence(s, 2, p, bad);
    if (fin == -1) return at_end ? ignored(s.size()) : incomplete();
    if (fin == -2) return ignored(bad);
    size_t length = static_cast<size_t>(fin) + 1;
    char f = s[static_cast<size_t>(fin)];

    if (p.marker == '?') {
        if (f == 'u') return {Decoded::KITTY_REPLY, length, {}};
        if (f == 'c') return {Decoded::DEVICE_ATTRIBUTES, length, {}};
        return ignored(length);
    }
    if (p.marker || p.intermediate) return ignored(length);
    if (p.at(1, 1) == 3) return ignored(length);  // a key release (kitty)

    switch (f) {
        case 'u':
            return kitty_key(p, options, length);
        case 'Z':
            return key_of(key::BACK_TAB, true, length);
        case '~':
        case '$':
        case '^':
        case '@': {
            if (p.at(0) == 27 && p.count >= 3 && f == '~') {  // modifyOtherKeys: CSI 27;mod;code ~
                // The character typed, Shift applied (xterm: Shift+a is "A", and on AZERTY
                // Shift gives the digits). A small letter with Shift comes from terminals that
                // send the key's own letter.
                long code = p.at(2);
                int mods = p.mods(1);
                if ((mods & SHIFT) && code >= 'a' && code <= 'z') code -= 'a' - 'A';
                return text_key(code, mods, length, true);
            }
            int mods = p.mods(1);
            if (f == '$') mods |= SHIFT;  // rxvt marks modifiers in the final byte
            if (f == '^') mods |= CTRL;
            if (f == '@') mods |= SHIFT | CTRL;
            uint16_t k = tilde_key(p.at(0), mods);
            return k ? functional(k, mods, length) : ignored(length);
        }
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt: Shift+cursor keys
            return functional(letter_key(static_cast<char>(f - 'a' + 'A')), SHIFT, length);
        default:
            break;
    }
    uint16_t k = letter_key(f);
    if (!k) return ignored(length);
    // CSI 1;mods X; a lone number is an old form of the modifier (CSI 2A).
    int mods = p.count >= 2 ? p.mods(1) : p.mods(0);
    return functional(k, mods, length);
}

Decoded decode_ss3(std::string_view s, const KeyDecodeOptions& options, bool at_end) {
    Params p;
    size_t bad = 0;
    long fin = scan_sequence(s, 2, p, bad);
    if (fin == -1) return at_end ? ignored(s.size()) : incomplete();
    if (fin == -2) return ignored(bad);
    size_t length = static_cast<size_t>(fin) + 1;
    char f = s[static_cast<size_t>(fin)];
    int mods = p.count ? p.mods(p.count - 1) : 0;  // ESC O 2 P, ESC O 1;2 P
    if (f >= 'p' && f <= 'y')
        return keypad_key(static_cast<char>('0' + f - 'p'), mods, options.application_keypad,
                          length);
    switch (f) {
        case 'n':
            return keypad_key('.', mods, options.application_keypad, length);
        case 'M':
            return keypad_key('\r', mods, options.application_keypad, length);
        case 'j':
            return keypad_key('*', mods, options.application_keypad, length);
        case 'k':
            return keypad_key('+', mods, options.application_keypad, length);
        case 'l':
            return keypad_key(',', mods, options.application_keypad, length);
        case 'm':
            return keypad_key('-', mods, options.application_keypad, length);
        case 'o':
            return keypad_key('/', mods, options.application_keypad, length);
        case 'X':
            return keypad_key('=', mods, options.application_keypad, length);
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt: Ctrl+cursor keys
            return functional(letter_key(static_cast<char>(f - 'a' + 'A')), CTRL, length);
        default:
            break;
    }
    uint16_t k = letter_key(f);
    return k ? functional(k, mods, length) : ignored(length);
}

// A character typed as UTF-8: the CP437 character that shows it, or nothing.
Decoded decode_utf8(std::string_view s, bool at_end) {
    unsigned char b = static_cast<unsigned char>(s[0]);
    size_t need = b >= 0xF5 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (need == 0) return ignored(1);
    char32_t u = b & (0x3F >> (need - 1));
    for (size_t i = 1; i < need; ++i) {
        if (i >= s.size()) return at_end ? ignored(s.size()) : incomplete();
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return ignored(i);
        u = u << 6 | (c & 0x3F);
    }
    return text_key(static_cast<long>(u), 0, need, true);
}

}  // namespace

Decoded decode_key(std::string_view s, const KeyDecodeOptions& options, bool at_end) {
    if (s.empty()) return incomplete();
    unsigned char b = static_cast<unsigned char>(s[0]);
    if (b == ESC) {
        if (s.size() == 1) return at_end ? key_of(key::ESC, false, 1) : incomplete();
        unsigned char b1 = static_cast<unsigned char>(s[1]);
        if (b1 == '[') return decode_csi(s, options, at_end);
        if (b1 == 'O') return decode_ss3(s, options, at_end);
        if (b1 == ESC) {
            // ESC ESC [ ... is Alt with a cursor or function key: dropped whole. Otherwise the
            // first ESC was the Esc key on its own.
            if (s.size() == 2) return at_end ? key_of(key::ESC, false, 1) : incomplete();
            if (s[2] == '[' || s[2] == 'O') {
                Decoded inner = decode_key(s.substr(1), options, at_end);
                if (inner.kind == Decoded::INCOMPLETE) return inner;
                return ignored(inner.length + 1);
            }
            return key_of(key::ESC, false, 1);
        }
        // ESC and a character: Alt with that key.
        return key_of(b1 >= 0x20 && b1 < 0x7F ? alt_key_word(static_cast<char>(b1)) : 0, false, 2);
    }
    if (b >= 0x80) return decode_utf8(s, at_end);
    switch (b) {
        case 0x00:
            return key_of(0x0300, false, 1);  // Ctrl+Space, Ctrl+2
        case 0x1C:
            return key_of(0x2B1C, false, 1);
        case 0x1D:
            return key_of(0x1B1D, false, 1);
        case 0x1E:
            return key_of(0x071E, false, 1);
        case 0x1F:
            return key_of(0x0C1F, false, 1);
        default:
            return key_of(key_for_char(b), false, 1);
    }
}

}  // namespace platform
