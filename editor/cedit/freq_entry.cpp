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

}  // namespace

void edit_rxf(uint16_t key, int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (is_space(key)) {  // the same as on the channel number
        edit_dspch(key, cmdy, cmdo);
        return;
    }
    if (char_of(key) != '.' && !is_digit(key)) return;
    int32_t f = c.rxfq;
    if (edit_freqin("edit_rxfreq", &f, CH_COLUMN_X[COL_RXF], ch_line(cmdy), key) != 0) return;
    f = set_freq_ref(f);
    if (!in_band(f)) {
        check_box(RANGE_MESSAGE, 0);
        return;
    }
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
    if (char_of(key) != '.' && !is_digit(key)) return;
    int32_t f = c.txfq;
    if (edit_freqin("edit_txfreq", &f, CH_COLUMN_X[COL_TXF], ch_line(cmdy), key) != 0) return;
    f = set_freq_ref(f);
    if (!in_band(f)) {
        check_box(RANGE_MESSAGE, 0);
        return;
    }
    c.txfq = f;
    edit_del_inh_off(cmdy, cmdo);
}
