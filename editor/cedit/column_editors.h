// SPDX-License-Identifier: GPL-3.0-or-later
// What the editors of the channel screen's columns (declared in cedit.h) share: the digit fields,
// tones and squelch, and the flags, power, PTT ID and priority channel. Each column editor takes
// the key word and the cursor's screen row and top row, and acts on the channel in row cmdo + cmdy.
#pragma once

#include <cstdint>

#include "ibmpcsys/digit_field.h"
#include "ibmpcsys/scroll_list.h"

// --- the digit fields of the columns (the help topic is each column's own) ---
extern const DigitField TONE_FIELD;      // ddd.d
extern const DigitField SQL_CODE_FIELD;  // ddd

// --- tones and squelch ---
int mach_tonecode(const char* strcode, int oldcode);
int edit_ctcss(const char* help, int* tcode, int lcx, int lcy, uint16_t key, int orgcode);

// --- flags, power, PTT ID and priority channel ---
void edit_delete_off(int cmdy, int cmdo);
void edit_del_inh_off(int cmdy, int cmdo);
void edit_del_pri(int cmdy, int cmdo);
int sel_pri_ch(int cmdy, int cmdo);
// The candidates of the priority channel as sel_pri_ch lists them: four lines, the page keys
// going a page at a time or to the ends.
extern const ScrollList PRIORITY_LIST;

// The tests the column editors make on a key's character byte.
inline char char_of(uint16_t key) {
    return static_cast<char>(key & 0xFF);
}
inline bool is_digit(uint16_t key) {
    return char_of(key) >= '0' && char_of(key) <= '9';
}
inline bool is_space(uint16_t key) {
    return char_of(key) == ' ';
}
// A switched setting becomes the inverse of its lowest bit.
inline uint8_t toggled(uint8_t v) {
    return (v & 1) ^ 1;
}
