// The fixed-width numeric entry field of the factory and alignment rows.
#include "common/common.h"
#include "common/factory.h"
#include "ibmpcsys/digit_field.h"
#include "ibmpcsys/ibmpcsys.h"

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

long edit_serdat(uint16_t key, int xx, int yy) {
    return numeric_field(key, 6, xx + 21, yy, 999999);
}

int16_t edit_alig_dt(uint16_t key, int xx, int yy) {
    return static_cast<int16_t>(numeric_field(key, 3, xx + 20, yy, 255));
}
