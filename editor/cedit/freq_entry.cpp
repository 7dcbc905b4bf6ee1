// SPDX-License-Identifier: GPL-3.0-or-later
// The receive and transmit frequency columns.
#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "cedit/freq_ref.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr const char RANGE_MESSAGE[] = "The Freq. entered exceeds the permitted max range.";

bool in_band(int32_t f) {
    return f >= FQ3RANL && f <= FQ3RANH;
}

// A frequency column: "." or a digit opens the frequency field in the channel's cell; true
// with the new value, on the raster and in band 3, in `f`. A value outside the band is refused
// with the message.
bool entered_frequency(ChColumn col, int cmdy, uint16_t key, int32_t& f) {
    if (char_of(key) != '.' && !is_digit(key)) return false;
    if (edit_freqin(HELP_WORD[col], &f, CH_COLUMN_X[col], ch_line(cmdy), key) != 0) return false;
    f = set_freq_ref(f);
    if (!in_band(f)) {
        check_box(RANGE_MESSAGE, 0);
        return false;
    }
    return true;
}

}  // namespace

void edit_rxf(uint16_t key, int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (is_space(key)) {  // the same as on the channel number
        edit_dspch(key, cmdy, cmdo);
        return;
    }
    int32_t f = c.rxfq;
    if (!entered_frequency(COL_RXF, cmdy, key, f)) return;
    c.rxfq = f;
    c.txfq = f;
    edit_delete_off(cmdy, cmdo);
    dsp_chdata(COL_TXF, cmdy, cmdo, 0);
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
    int32_t f = c.txfq;
    if (!entered_frequency(COL_TXF, cmdy, key, f)) return;
    c.txfq = f;
    edit_del_inh_off(cmdy, cmdo);
}
