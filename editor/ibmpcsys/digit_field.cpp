// SPDX-License-Identifier: GPL-3.0-or-later
#include "ibmpcsys/digit_field.h"

#include <algorithm>

#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

// Runs a fixed-width entry field as a loop: edit_digits() draws the entry, waits for a key and
// changes the entry or ends. The state is the DigitEntry, whose `at` is where the next character
// goes; next_place() and previous_place() step it over the point. The entry comes from
// empty_digits() or open_digits(), and after acceptance digits_number() turns its text into a
// value.
bool is_digit_char(char c) {
    return c >= '0' && c <= '9';
}

// The next place after `at`, over the point.
int next_place(const DigitField& f, int at) {
    ++at;
    return at == f.point ? at + 1 : at;
}

int previous_place(const DigitField& f, int at) {
    --at;
    return at == f.point ? at - 1 : at;
}

// A full field makes room for one more character: every place takes the character of the
// place after it (across the point), and the last place is free again.
void scroll_left(const DigitField& f, DigitEntry& e) {
    // With width 8 and point 3, "123.4567" becomes "234.5677" with `at` on 7; type_char() then
    // overwrites the leftover last character, so typing 8 gives "234.5678".
    int to = 0;
    if (to == f.point) ++to;
    for (int from = next_place(f, to); from < f.width; from = next_place(f, from)) {
        e.text[to] = e.text[from];
        to = from;
    }
    e.at = to;
}

bool type_char(const DigitField& f, DigitEntry& e, char c) {
    if (e.at >= f.width) {
        // The entry is left untouched here; edit_digits() ignores the result and simply draws the
        // field again.
        if (f.when_full == WhenFull::stop) return false;
        scroll_left(f, e);
    }
    e.text[e.at] = c;
    e.at = next_place(f, e.at);
    return true;
}

bool is_cancel_key(const DigitField& f, uint16_t k) {
    return std::find(std::begin(f.cancel_keys), std::end(f.cancel_keys), k) !=
           std::end(f.cancel_keys);
}

// Enter: the untyped places filled; false when the field is cancelled instead.
bool fill_on_enter(const DigitField& f, DigitEntry& e) {
    if (f.enter == EnterFill::zeros_or_cancel && e.at == 0) return false;
    const char fill = f.enter == EnterFill::blanks ? ' ' : '0';
    // In the frequency field, 1455 typed gives "145.5" with `at` on 5, and the zeros make it
    // "145.5000".
    for (int i = e.at; i < f.width; ++i)
        if (i != f.point) e.text[i] = fill;
    return true;
}

void draw(const DigitField& f, int x, int y, const DigitEntry& e) {
    const int shown = std::max(f.shown, f.width);
    con::textattr(ATTR_NORMAL);
    cursor_disp(0);
    con::gotoxy(x, y);
    // The precision cuts the text at the field's places, and the width pads it with blanks up to
    // `shown`, wiping what stood there.
    con::cprintf("%-*.*s", shown, f.width, e.text);
    // In a full field `at` equals the width, so the cursor is held on the last place.
    con::gotoxy(x + std::min(e.at, f.width - 1), y);
    cursor_disp(1);
}

}  // namespace

DigitEntry empty_digits(const DigitField& f) {
    // Zeroing the 16 characters keeps a terminator after the text at the largest width, 15.
    DigitEntry e{};
    for (int i = 0; i < f.width; ++i) e.text[i] = i == f.point ? '.' : ' ';
    e.at = 0;
    return e;
}

DigitEntry open_digits(const DigitField& f, uint16_t key) {
    DigitEntry e = empty_digits(f);
    // The character is not checked, so a key such as "." lands in the first place; edit_freqin()
    // replaces the entry in that case.
    if (key != key::ENTER) type_char(f, e, static_cast<char>(key & 0xFF));
    return e;
}

bool edit_digits(const DigitField& f, int x, int y, DigitEntry& e, const OtherDigitKey& other) {
    bool accepted = false;
    for (;;) {
        draw(f, x, y, e);
        const uint16_t k = wait_key();
        const char c = static_cast<char>(k & 0xFF);
        if (is_digit_char(c) || (f.blank_types && c == ' ')) {
            type_char(f, e, c);
        } else if (k == key::BACKSPACE) {
            if (e.at == 0) break;
            e.at = previous_place(f, e.at);
            e.text[e.at] = ' ';
        } else if (is_cancel_key(f, k)) {
            break;
        } else if (k == key::F1) {
            dsp_help(f.help);
        } else if (k == key::ENTER) {
            accepted = fill_on_enter(f, e);
            break;
        } else if (other) {
            // The callback may rewrite the entry, `at` included; the next pass draws the result.
            other(e, k);
        }
    }
    cursor_disp(0);
    return accepted;
}

long digits_number(const DigitField& f, const DigitEntry& e) {
    int i = 0;
    while (i < f.width && (i == f.point || e.text[i] == ' ')) ++i;
    long v = 0;
    // The point is passed over without ending the number: "145.5000" gives 1455000. A blank after
    // a digit ends it, and a field with no digits gives 0.
    for (; i < f.width; ++i) {
        if (i == f.point) continue;
        if (!is_digit_char(e.text[i])) break;
        v = v * 10 + (e.text[i] - '0');
    }
    return v;
}
