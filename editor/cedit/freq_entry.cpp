// The ddd.dddd frequency field and the receive and transmit frequency columns.
#include <algorithm>
#include <cstdio>

#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "cedit/freq_ref.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr const char RANGE_MESSAGE[] = "The Freq. entered exceeds the permitted max range.";

// Steps the cursor position back one place, over the point.
void step_back(int& kr) {
    --kr;
    if (kr == 3) --kr;
}

int32_t field_value(const char* fw) {
    int32_t v = 0;
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        v = v * 10 + (fw[i] >= '0' && fw[i] <= '9' ? fw[i] - '0' : 0);
    return v * 100;
}

bool in_band(int32_t f) {
    return f >= FQ3RANL && f <= FQ3RANH;
}

}  // namespace

int edit_freqin(const char* help, int32_t* freq, int lcx, int lcy, uint16_t key) {
    dsp_funckey(UNDOFUNC);
    char org[16];
    std::snprintf(org, sizeof org, "%09ld", static_cast<long>(*freq));
    char fw[9] = "   .    ";
    int kr;
    if (char_of(key) == '.') {
        std::copy(org, org + 3, fw);
        kr = 4;
    } else if (key == key::ENTER) {
        kr = 0;
    } else {
        fw[0] = char_of(key);
        kr = 1;
    }
    con::textattr(ATTR_NORMAL);
    bool accepted = false;
    for (;;) {
        cursor_disp(0);
        con::gotoxy(lcx, lcy);
        con::cputs(fw);
        con::gotoxy(lcx + std::min(kr, 7), lcy);
        cursor_disp(1);
        uint16_t in = wait_key();
        if (is_digit(in)) {
            if (kr > 7) {
                fw[0] = fw[1];
                fw[1] = fw[2];
                fw[2] = fw[4];
                fw[4] = fw[5];
                fw[5] = fw[6];
                fw[6] = fw[7];
                kr = 7;
            }
            fw[kr] = char_of(in);
            if (++kr == 3) kr = 4;
        } else if (in == key::BACKSPACE) {
            if (kr == 0) break;
            step_back(kr);
            fw[kr] = ' ';
        } else if (in == key::ESC || in == key::F4) {
            break;
        } else if (in == key::F1) {
            dsp_help(help);
        } else if (in == key::ENTER) {
            if (kr == 0) break;
            for (int i = kr; i <= 7; ++i)
                if (i != 3) fw[i] = '0';
            accepted = true;
            break;
        } else if (char_of(in) == '.') {
            char fww[9] = "   .    ";
            for (int j = 2; j >= 0; --j) {
                if (kr > 0) {
                    step_back(kr);
                    fww[j] = fw[kr];
                } else {
                    fww[j] = org[j];
                }
            }
            std::copy(fww, fww + 9, fw);
            kr = 4;
        }
    }
    cursor_disp(0);
    if (!accepted) return 1;
    *freq = field_value(fw);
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
