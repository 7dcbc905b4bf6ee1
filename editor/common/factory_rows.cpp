// The factory rows: their table for each family, how each is drawn and edited.
#include <cstdio>

#include "cedit/column_editors.h"
#include "cedit/freq_ref.h"
#include "common/common.h"
#include "common/factory.h"
#include "edit.h"
#include "family/family.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

const DigitField RATED_POWER_FIELD = {
    .width = 5, .point = 3, .blank_types = true, .help = "edit_factory"};

namespace {

// Moves to the row and writes its label; the value follows.
void label(int16_t cmd, const char* text) {
    const comfablock& r = FACT()[cmd];
    con::gotoxy(r.locx, r.locy);
    con::cprintf(" %-20.20s", text);
}

void freq_value(int32_t f) {
    con::cprintf("%03d.%04d ", static_cast<int>(f / 1000000), static_cast<int>(f % 1000000 / 100));
}

bool freq_start_key(uint16_t key) {
    char c = static_cast<char>(key & 0xFF);
    return key == key::ENTER || c == '.' || (c >= '0' && c <= '9');
}

// The frequency field on the row; false when it ended without a new value.
bool edit_freq_row(uint16_t key, int16_t cmd, int32_t* global) {
    if (!freq_start_key(key)) return false;
    const comfablock& r = FACT()[cmd];
    int32_t f = *global;
    if (edit_freqin("edit_factory", &f, r.locx + 21, r.locy, key) != 0) return false;
    f = set_freq_ref(f);
    if (f > FACTORY_FREQ_MAX) f = FACTORY_FREQ_MAX;
    *global = f;
    return true;
}

// A range row: after the entry the lower value is in `low` and the higher in `high`, and
// both rows are drawn again when they were exchanged. The max row follows its mine row.
void edit_range(uint16_t key, int16_t cmd, int32_t* low, int32_t* high, bool is_low) {
    if (!edit_freq_row(key, cmd, is_low ? low : high)) return;
    if (*low <= *high) return;
    std::swap(*low, *high);
    con::textattr(ATTR_REVERSE);
    int16_t first = is_low ? cmd : cmd - 1;
    FACT()[first].dsp_func(first);
    FACT()[first + 1].dsp_func(first + 1);
}

}  // namespace

void dsp_model(int16_t cmd) {
    label(cmd, "Model No.:");
    con::cprintf("%05u    ", static_cast<unsigned>(MODELNO));
}
void dsp_versi(int16_t cmd) {
    label(cmd, "Version:");
    con::cprintf("%02u       ", static_cast<unsigned>(MODELVER));
}
void dsp_serial(int16_t cmd) {
    label(cmd, "Serial No.:");
    con::cprintf("%06ld   ", static_cast<long>(SERINO));
}
void dsp_date(int16_t cmd) {
    label(cmd, "Production date:");
    con::cprintf("%06ld   ", static_cast<long>(PRODATE));
}
void dsp_txpow(int16_t cmd) {
    label(cmd, "Rated TX power:");
    con::cprintf("%03d.%01d    ", RTXPOW / 10, RTXPOW % 10);
}
void dsp_fq1low(int16_t cmd) {
    label(cmd, "Freq. range1 mine:");
    freq_value(FQ1RANL);
}
void dsp_fq1hi(int16_t cmd) {
    label(cmd, "Freq. range1 max:");
    freq_value(FQ1RANH);
}
void dsp_fq2low(int16_t cmd) {
    label(cmd, "Freq. range2 mine:");
    freq_value(FQ2RANL);
}
void dsp_fq2hi(int16_t cmd) {
    label(cmd, "Freq. range2 max:");
    freq_value(FQ2RANH);
}
void dsp_fq3low(int16_t cmd) {
    label(cmd, "Freq. range3 mine:");
    freq_value(FQ3RANL);
}
void dsp_fq3hi(int16_t cmd) {
    label(cmd, "Freq. range3 max:");
    freq_value(FQ3RANH);
}
void dsp_fqrst(int16_t cmd) {
    label(cmd, "Reset Freq.:");
    freq_value(FQRESET);
}
void dsp_align(int16_t cmd) {
    label(cmd, "Alignment mode:");
    con::cprintf("%-9.9s", OFFON[ALIGNSW & 1]);
}
void dsp_iffq(int16_t cmd) {
    label(cmd, "IF:");
    freq_value(IFFREQ);
}
void dsp_hetero(int16_t cmd) {
    label(cmd, "Heterodyne:");
    con::cprintf("%-9.9s", HETERO == 0 ? "Upper" : "Lower");
}

void edit_model(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    long v = numeric_field(key, 5, FACT()[cmd].locx + 21, FACT()[cmd].locy, 32767);
    if (v >= 0) MODELNO = static_cast<uint16_t>(v);
}

void edit_versi(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    long v = numeric_field(key, 2, FACT()[cmd].locx + 21, FACT()[cmd].locy, 99);
    if (v >= 0) MODELVER = static_cast<uint8_t>(v);
}

void edit_serial(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    long v = edit_serdat(key, FACT()[cmd].locx, FACT()[cmd].locy);
    if (v >= 0) SERINO = static_cast<int32_t>(v);
}

void edit_date(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    long v = edit_serdat(key, FACT()[cmd].locx, FACT()[cmd].locy);
    if (v >= 0) PRODATE = static_cast<int32_t>(v);
}

// The "   . " field of the rated power: three places, the point, the tenths.
void edit_txpow(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    DigitEntry e = open_digits(RATED_POWER_FIELD, key);
    if (!edit_digits(RATED_POWER_FIELD, FACT()[cmd].locx + 21, FACT()[cmd].locy, e)) return;
    RTXPOW = static_cast<uint16_t>(digits_number(RATED_POWER_FIELD, e));
}

void edit_fq1low(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ1RANL, &FQ1RANH, true);
}
void edit_fq1hi(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ1RANL, &FQ1RANH, false);
}
void edit_fq2low(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ2RANL, &FQ2RANH, true);
}
void edit_fq2hi(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ2RANL, &FQ2RANH, false);
}
void edit_fq3low(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ3RANL, &FQ3RANH, true);
}
void edit_fq3hi(uint16_t key, int16_t cmd) {
    edit_range(key, cmd, &FQ3RANL, &FQ3RANH, false);
}
void edit_fqrst(uint16_t key, int16_t cmd) {
    edit_freq_row(key, cmd, &FQRESET);
}
void edit_iffq(uint16_t key, int16_t cmd) {
    edit_freq_row(key, cmd, &IFFREQ);
}

void edit_align(uint16_t key, int16_t) {
    if (is_step_key(key)) ALIGNSW = (ALIGNSW + 1) & 1;
}
void edit_hetero(uint16_t key, int16_t) {
    if (is_step_key(key)) HETERO = (HETERO + 1) & 1;
}

#define ROW(y, name) \
    { 42, y, dsp_##name, edit_##name, 0 }
#define EMPTY(y) \
    { 42, y, nullptr, nullptr, 0 }

const comfablock FACT_UHF[FACT_ROWS] = {
    ROW(5, model),   ROW(6, versi),   ROW(7, serial),  ROW(8, date),    ROW(9, txpow),
    EMPTY(10),       ROW(11, fq1low), ROW(12, fq1hi),  ROW(13, fq2low), ROW(14, fq2hi),
    ROW(15, fq3low), ROW(16, fq3hi),  EMPTY(17),       ROW(18, fqrst),  EMPTY(19),
    ROW(20, align),  ROW(21, iffq),   ROW(22, hetero),
};

const comfablock FACT_VHF[FACT_ROWS] = {
    ROW(5, model),  ROW(6, versi),   ROW(7, serial),  ROW(8, date),   ROW(9, txpow),
    EMPTY(10),      ROW(11, fq1low), ROW(12, fq1hi),  EMPTY(13),      ROW(14, fq2low),
    ROW(15, fq2hi), EMPTY(16),       ROW(17, fq3low), ROW(18, fq3hi), EMPTY(19),
    ROW(20, align), ROW(21, iffq),   ROW(22, hetero),
};

#undef ROW
#undef EMPTY

const comfablock* FACT() {
    return profile().has_reset_freq ? FACT_UHF : FACT_VHF;
}
