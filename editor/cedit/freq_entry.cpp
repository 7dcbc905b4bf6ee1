// The ddd.dddd frequency field and the receive and transmit frequency columns.
#include <algorithm>
#include <cstdio>

#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "cedit/freq_ref.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/digit_field.h"
#include "ibmpcsys/ibmpcsys.h"

const DigitField FREQ_FIELD = {.width = 8, .point = 3};

namespace {

constexpr const char RANGE_MESSAGE[] = "The Freq. entered exceeds the permitted max range.";

bool in_band(int32_t f) {
    return f >= FQ3RANL && f <= FQ3RANH;
}

}  // namespace

int edit_freqin(const char* help, int32_t* freq, int lcx, int lcy, uint16_t key) {
    dsp_funckey(UNDOFUNC);
    char org[16];
    std::snprintf(org, sizeof org, "%09ld", static_cast<long>(*freq));
    DigitField field = FREQ_FIELD;
    field.help = help;
    DigitEntry e = open_digits(field, key);
    if (char_of(key) == '.') {  // the megahertz stay, the decimals are typed anew
        e = empty_digits(field);
        std::copy(org, org + 3, e.text);
        e.at = 4;
    }
    // "." makes the up to three digits typed before it the megahertz, right-aligned; the
    // megahertz digits missing on the left are those of the value at the start.
    auto point_key = [&](DigitEntry& typed, uint16_t in) {
        if (char_of(in) != '.') return;
        DigitEntry mhz = empty_digits(field);
        for (int j = 2; j >= 0; --j) {
            if (typed.at > 0) {
                if (--typed.at == 3) --typed.at;
                mhz.text[j] = typed.text[typed.at];
            } else {
                mhz.text[j] = org[j];
            }
        }
        typed = mhz;
        typed.at = 4;
    };
    if (!edit_digits(field, lcx, lcy, e, point_key)) return 1;
    *freq = static_cast<int32_t>(digits_number(field, e) * 100);
    return 0;
}

void edit_rxf(uint16_t key, int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (is_space(key)) {  // the same as on the channel number
        edit_dspch(key, cmdy, cmdo);
        return;
    }
    if (char_of(key) != '.' && !is_digit(key)) return;
    int32_t f = c.rxfq;
    if (edit_freqin("edit_rxfreq", &f, 6, cmdy + 7, key) != 0) return;
    f = set_freq_ref(f);
    if (!in_band(f)) {
        check_box(RANGE_MESSAGE, 0);
        return;
    }
    c.rxfq = f;
    c.txfq = f;
    edit_delete_off(cmdy, cmdo);
    dsp_chdata(8, cmdy, cmdo, 0);
}

void edit_txf(uint16_t key, int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (is_space(key)) {
        if (c.delete_) {
            c.delete_ = 0;
        } else {
            c.txinh = toggled(c.txinh);
        }
        dsp_chline(cmdy, cmdo);
        return;
    }
    if (char_of(key) != '.' && !is_digit(key)) return;
    int32_t f = c.txfq;
    if (edit_freqin("edit_txfreq", &f, 53, cmdy + 7, key) != 0) return;
    f = set_freq_ref(f);
    if (!in_band(f)) {
        check_box(RANGE_MESSAGE, 0);
        return;
    }
    c.txfq = f;
    edit_del_inh_off(cmdy, cmdo);
}
