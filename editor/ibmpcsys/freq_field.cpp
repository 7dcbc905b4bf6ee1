// SPDX-License-Identifier: GPL-3.0-or-later
// The ddd.dddd frequency field: megahertz with four decimals, in steps of 100 Hz.
#include <algorithm>
#include <cstdio>

#include "ibmpcsys/digit_field.h"
#include "ibmpcsys/ibmpcsys.h"

const DigitField FREQ_FIELD = {.width = 8, .point = 3};

namespace {
char char_of(uint16_t key) {
    return static_cast<char>(key & 0xFF);
}
}  // namespace

int edit_freqin(const char* help, int32_t* freq, int lcx, int lcy, uint16_t key) {
    dsp_funckey(UNDOFUNC);
    char org[16];
    std::snprintf(org, sizeof org, "%09ld", static_cast<long>(*freq));
    DigitField field = FREQ_FIELD;
    field.help = help;
    const int mhz_places = field.point;
    DigitEntry e = open_digits(field, key);
    if (char_of(key) == '.') {  // the megahertz stay, the decimals are typed anew
        e = empty_digits(field);
        std::copy(org, org + mhz_places, e.text);
        e.at = field.point + 1;
    }
    // "." makes the up to three digits typed before it the megahertz, right-aligned; the
    // megahertz digits missing on the left are those of the value at the start.
    auto point_key = [&](DigitEntry& typed, uint16_t in) {
        if (char_of(in) != '.') return;
        DigitEntry mhz = empty_digits(field);
        for (int j = mhz_places - 1; j >= 0; --j) {
            if (typed.at > 0) {
                if (--typed.at == field.point) --typed.at;
                mhz.text[j] = typed.text[typed.at];
            } else {
                mhz.text[j] = org[j];
            }
        }
        typed = mhz;
        typed.at = field.point + 1;
    };
    if (!edit_digits(field, lcx, lcy, e, point_key)) return 1;
    *freq = static_cast<int32_t>(digits_number(field, e) * 100);
    return 0;
}
