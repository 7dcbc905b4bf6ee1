// SPDX-License-Identifier: GPL-3.0-or-later
// The digit fields of the factory and alignment rows: whole numbers of a fixed number of
// places, and the rated power's "ddd.d".
#include "common/data_rows.h"
#include "ibmpcsys/digit_field.h"
#include "ibmpcsys/ibmpcsys.h"

const DigitField RATED_POWER_FIELD = {
    .width = 5, .point = 3, .blank_types = true, .help = "edit_factory"};

bool numeric_start_key(uint16_t key) {
    char c = static_cast<char>(key & 0xFF);
    return key == key::ENTER || (c >= '0' && c <= '9');
}

DigitField numeric_digits(int width) {
    return {.width = width, .enter = EnterFill::blanks, .help = "edit_factory"};
}

long numeric_field(uint16_t key, int width, int x, int y, long bound) {
    const DigitField field = numeric_digits(width);
    DigitEntry e = open_digits(field, key);
    if (!edit_digits(field, x, y, e) || e.text[0] == ' ') return -1;
    long value = digits_number(field, e);
    return value <= bound ? value : -1;
}

long tenths_field(uint16_t key, int x, int y) {
    DigitEntry e = open_digits(RATED_POWER_FIELD, key);
    if (!edit_digits(RATED_POWER_FIELD, x, y, e)) return -1;
    return digits_number(RATED_POWER_FIELD, e);  // the point taken out: in tenths
}
