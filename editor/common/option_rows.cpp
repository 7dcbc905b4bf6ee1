// The rows of the option screen: the USER table and, for each setting, the function that
// draws its row and the one that steps its code.
#include <cstdio>

#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

const char* const DSEN[2] = {"Disable", "Enable"};
const char* const OFFON[2] = {"Off", "On"};

// clang-format off
const comusblock USER[USER_ROWS] = {
    {10, 8, dsp_lptt, edit_lptt, 1},      {42, 8, dsp_scop, edit_scop, 0},
    {10, 9, dsp_burst, edit_burst, 0},    {42, 9, nullptr, nullptr, 0},
    {10, 10, dsp_apo, edit_apo, 0},       {42, 10, dsp_lcd, edit_lcd, 0},
    {10, 11, dsp_moni, edit_moni, 0},     {42, 11, dsp_batt, edit_batt, 0},
    {10, 12, dsp_pochg, edit_pochg, 0},   {42, 12, dsp_klfl, edit_klfl, 0},
    {10, 13, dsp_tsqchg, edit_tsqchg, 0}, {42, 13, dsp_kflsw, edit_kflsw, 0},
    {10, 14, nullptr, nullptr, 0},        {42, 14, nullptr, nullptr, 0},
    {10, 15, dsp_tottm, edit_tottm, 0},   {42, 15, dsp_step, edit_step, 0},
    {10, 16, dsp_totpe, edit_totpe, 0},   {42, 16, dsp_ovwr, edit_ovwr, 0},
    {10, 17, nullptr, nullptr, 0},        {42, 17, nullptr, nullptr, 0},
    {10, 18, dsp_mf1st, edit_mf1st, 1},   {42, 18, dsp_rxexp, edit_rxexp, 0},
    {10, 19, dsp_mftxi, edit_mftxi, 1},   {42, 19, dsp_txexp, edit_txexp, 0},
    {10, 20, dsp_mfbur, edit_mfbur, 1},   {42, 20, dsp_conv, edit_conv, 1},
    {10, 21, nullptr, nullptr, 0},        {42, 21, nullptr, nullptr, 0},
    {10, 22, nullptr, nullptr, 0},        {42, 22, nullptr, nullptr, 0},
    {10, 23, nullptr, nullptr, 0},        {42, 23, nullptr, nullptr, 0},
};
// clang-format on

bool user_row_skipped(int i) {
    return USER[i].dsp_func == nullptr || (USER[i].qtsw == 1 && QT740SW != 0);
}

void dsp_com_all() {
    con::textattr(ATTR_REVERSE);
    for (int16_t i = 0; i < USER_ROWS; ++i)
        if (USER[i].dsp_func != nullptr) USER[i].dsp_func(i);
}

namespace {

// A row is 30 characters: a blank, the label in 20, the value in 9. The value of a row the
// first variant lacks is a line of dashes.
void draw_row(int16_t cmd, const char* label, const char* value) {
    if (cmd < 0 || cmd >= USER_ROWS) return;
    const comusblock& r = USER[cmd];
    con::gotoxy(r.locx, r.locy);
    con::cprintf(" %-20.20s", label);
    if (r.qtsw == 1 && QT740SW != 0) value = "--------";
    con::cprintf("%-9.9s", value);
}

// The text of code v in a table of n texts; a code past the end shows the last text.
const char* text_of(const char* const* table, unsigned n, uint8_t v) {
    return table[v < n ? v : n - 1];
}

// The rows whose code 0 means "Enable": any other code shows "Disable".
const char* enable_text(uint8_t v) {
    return v == 0 ? DSEN[1] : DSEN[0];
}

void toggle(uint8_t& v, uint16_t key) {
    if (is_step_key(key)) v = (v + 1) & 1;
}

void wrap(uint8_t& v, uint8_t mask, uint16_t key) {
    if (is_step_key(key)) v = step_wrap(v, mask);
}

void bounded(uint8_t& v, uint8_t bound, uint16_t key) {
    if (is_step_key(key)) v = step_bounded(v, bound);
}

const char* const DTMF_TIMES[4] = {"60ms", "80ms", "160ms", "200ms"};
const char* const FREQ_RANGE[2] = {"Default", "Expanded"};

}  // namespace

// ---------------------------------------------------------------- stepping rules
bool is_step_key(uint16_t key) {
    return (key & 0xFF) == 0x20 || key == key::ENTER;
}

uint8_t step_wrap(uint8_t v, uint8_t mask) {
    return static_cast<uint8_t>((shift_key() ? v - 1 : v + 1) & mask);
}

uint8_t step_bounded(uint8_t v, uint8_t bound) {
    if (shift_key()) {
        v = static_cast<uint8_t>(v - 1);
        return v > bound ? bound : v;
    }
    v = static_cast<uint8_t>(v + 1);
    return v > bound ? 0 : v;
}

// ---------------------------------------------------------------- the rows
void dsp_lptt(int16_t cmd) {
    static const char* const md[2] = {"Low PTT", "Burst"};
    draw_row(cmd, "Lower PTT key:", text_of(md, 2, LOWPTT));
}
void edit_lptt(uint16_t key) {
    toggle(LOWPTT, key);
}

void dsp_scop(int16_t cmd) {
    draw_row(cmd, "Scanning operation:", enable_text(SCANOP));
}
void edit_scop(uint16_t key) {
    toggle(SCANOP, key);
}

void dsp_burst(int16_t cmd) {
    draw_row(cmd, "Tone burst:", enable_text(TOBURST));
}
void edit_burst(uint16_t key) {
    toggle(TOBURST, key);
}

void dsp_apo(int16_t cmd) {
    draw_row(cmd, "Auto power off:", text_of(OFFON, 2, APOFLAG));
}
void edit_apo(uint16_t key) {
    toggle(APOFLAG, key);
}

void dsp_lcd(int16_t cmd) {
    static const char* const md[2] = {"Freq.", "Ch."};
    draw_row(cmd, "LCD Display:", text_of(md, 2, LCDDSP));
}
void edit_lcd(uint16_t key) {
    toggle(LCDDSP, key);
}

void dsp_moni(int16_t cmd) {
    draw_row(cmd, "MONI key:", enable_text(MONIKEY));
}
void edit_moni(uint16_t key) {
    toggle(MONIKEY, key);
}

void dsp_batt(int16_t cmd) {
    draw_row(cmd, "Batt low indicator:", text_of(OFFON, 2, LOWBATT));
}
void edit_batt(uint16_t key) {
    toggle(LOWBATT, key);
}

void dsp_pochg(int16_t cmd) {
    draw_row(cmd, "Power change:", enable_text(PWRCHG));
}
void edit_pochg(uint16_t key) {
    toggle(PWRCHG, key);
}

// KLFLKEY under "KL/FL:"; the next row has KLFLSW under "KL/FL Key:".
void dsp_klfl(int16_t cmd) {
    static const char* const md[4] = {"Normal", "KL", "FL", "Error"};
    draw_row(cmd, "KL/FL:", text_of(md, 4, KLFLKEY));
}
void edit_klfl(uint16_t key) {
    bounded(KLFLKEY, 2, key);
}

void dsp_tsqchg(int16_t cmd) {
    draw_row(cmd, "TSQ Status change:", enable_text(TSQCHG));
}
void edit_tsqchg(uint16_t key) {
    toggle(TSQCHG, key);
}

void dsp_kflsw(int16_t cmd) {
    draw_row(cmd, "KL/FL Key:", enable_text(KLFLSW));
}
void edit_kflsw(uint16_t key) {
    toggle(KLFLSW, key);
}

// Code n is n x 30 seconds.
void dsp_tottm(int16_t cmd) {
    char buf[15];
    if (TOTTIME == 0)
        std::snprintf(buf, sizeof buf, "%s", OFFON[0]);
    else
        std::snprintf(buf, sizeof buf, "%dm%02dsec", TOTTIME / 2, (TOTTIME % 2) * 30);
    draw_row(cmd, "Time out timer:", buf);
}
void edit_tottm(uint16_t key) {
    wrap(TOTTIME, 15, key);
}

void dsp_step(int16_t cmd) {
    static const char* const step[7] = {"5KHz",  "10KHz", "12.5KHz", "15KHz",
                                        "20KHz", "25KHz", "30KHz"};
    draw_row(cmd, "Tuning step:", text_of(step, 7, TUSTEP));
}
void edit_step(uint16_t key) {
    bounded(TUSTEP, 6, key);
}

void dsp_totpe(int16_t cmd) {
    char buf[15];
    if (TOTPENA == 0)
        std::snprintf(buf, sizeof buf, "%s", OFFON[0]);
    else
        std::snprintf(buf, sizeof buf, "%dsec", TOTPENA);
    draw_row(cmd, "TOT Penalty:", buf);
}
void edit_totpe(uint16_t key) {
    wrap(TOTPENA, 15, key);
}

void dsp_ovwr(int16_t cmd) {
    draw_row(cmd, "Ch Data Overwrite:", enable_text(OVERWR));
}
void edit_ovwr(uint16_t key) {
    toggle(OVERWR, key);
}

void dsp_mf1st(int16_t cmd) {
    draw_row(cmd, "DTMF 1st digit:", text_of(DTMF_TIMES, 4, DTMF1ST));
}
void edit_mf1st(uint16_t key) {
    wrap(DTMF1ST, 3, key);
}

void dsp_rxexp(int16_t cmd) {
    draw_row(cmd, "RX Freq. range:", text_of(FREQ_RANGE, 2, RXFQEXP));
}
void edit_rxexp(uint16_t key) {
    toggle(RXFQEXP, key);
}

void dsp_mftxi(int16_t cmd) {
    draw_row(cmd, "DTMF TX interval:", text_of(DTMF_TIMES, 4, DTMFTXIT));
}
void edit_mftxi(uint16_t key) {
    wrap(DTMFTXIT, 3, key);
}

void dsp_txexp(int16_t cmd) {
    draw_row(cmd, "TX RX Freq. range:", text_of(FREQ_RANGE, 2, TXFQEXP));
}
void edit_txexp(uint16_t key) {
    toggle(TXFQEXP, key);
}

void dsp_mfbur(int16_t cmd) {
    static const char* const md[4] = {"0.1s", "0.4s", "0.7s", "1.0s"};
    draw_row(cmd, "DTMF burst delay:", text_of(md, 4, DTMFBUR));
}
void edit_mfbur(uint16_t key) {
    wrap(DTMFBUR, 3, key);
}

// Code 0 (the default) shows "Normal" like code 1 and leaves the cycle 1-2-3 at the first step.
void dsp_conv(int16_t cmd) {
    static const char* const md[4] = {"Normal", "Normal", "Trunk", "Conv."};
    draw_row(cmd, "Forced Conv.mode:", text_of(md, 4, CONVMODE));
}
void edit_conv(uint16_t key) {
    if (!is_step_key(key)) return;
    uint8_t& v = CONVMODE;
    if (shift_key()) {
        v = v < 2 ? 3 : static_cast<uint8_t>(v - 1);
    } else {
        v = v < 2 ? 2 : static_cast<uint8_t>(v + 1);
        if (v > 3) v = 1;
    }
}
