// The alignment rows of the factory screen's left column.
#include <cstdio>

#include "common/common.h"
#include "common/factory.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

void label(int16_t cmd, const char* text) {
    con::gotoxy(ALIG[cmd].locx, ALIG[cmd].locy);
    con::cprintf(" %-19.19s", text);
}

void byte_row(int16_t cmd, const char* text, uint8_t v) {
    label(cmd, text);
    con::cprintf("%03d      ", v);
}

void text_row(int16_t cmd, const char* text, const char* value) {
    label(cmd, text);
    con::cprintf("%-9.9s", value);
}

void toggle(uint16_t key, uint8_t& v) {
    if (is_step_key(key)) v = (v + 1) & 1;
}

}  // namespace

void edit_1b_set(uint16_t key, int16_t cmd, uint8_t* ptr) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    int16_t v = edit_alig_dt(key, ALIG[cmd].locx, ALIG[cmd].locy);
    if (v >= 0) *ptr = static_cast<uint8_t>(v);
}

void dsp_reffq(int16_t cmd) {
    byte_row(cmd, "Ref Freq:", REFFQDA);
}
void dsp_txhpo(int16_t cmd) {
    byte_row(cmd, "TX Power H:", TXHPOW);
}
void dsp_txlpo(int16_t cmd) {
    byte_row(cmd, "TX Power L:", TXLPOW);
}
void dsp_voldt(int16_t cmd) {
    byte_row(cmd, "Volume:", VOLDAT);
}
void dsp_sqldt(int16_t cmd) {
    byte_row(cmd, "Squelch:", SQLDAT);
}
void dsp_s1met(int16_t cmd) {
    byte_row(cmd, "S Meter 1:", SMT1LV);
}
void dsp_sfmet(int16_t cmd) {
    byte_row(cmd, "S Meter F:", SMTFLV);
}
void dsp_sensh(int16_t cmd) {
    byte_row(cmd, "Max Sens H:", MAXSNSH);
}
void dsp_sensm(int16_t cmd) {
    byte_row(cmd, "Max Sens M:", MAXSNSM);
}
void dsp_sensl(int16_t cmd) {
    byte_row(cmd, "Max Sens L:", MAXSNSL);
}
void dsp_adjh(int16_t cmd) {
    byte_row(cmd, "Adjust Freq H:", AJDFQH);
}
void dsp_adjm(int16_t cmd) {
    byte_row(cmd, "Adjust Freq M:", AJDFQM);
}
void dsp_adjl(int16_t cmd) {
    byte_row(cmd, "Adjust Freq L:", AJDFQL);
}
void dsp_autal(int16_t cmd) {
    text_row(cmd, "Auto alignment:", OFFON[AUTALG & 1]);
}
void dsp_mnlal(int16_t cmd) {
    text_row(cmd, "Manual alignment:", OFFON[MNLALG & 1]);
}
void dsp_devsl(int16_t cmd) {
    text_row(cmd, "Deviation select:", DEVISL == 0 ? "5.0KHz" : "2.5KHz");
}
void dsp_devaj(int16_t cmd) {
    text_row(cmd, "Deviation adjust:", DEVIAJD == 2 ? "H" : DEVIAJD == 1 ? "M" : "L");
}
void dsp_vcosf(int16_t cmd) {
    label(cmd, "VCO shift:");
    con::cprintf("%04dMHz  ", VCOSFT);
}

void edit_reffq(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &REFFQDA);
}
void edit_txhpo(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &TXHPOW);
}
void edit_txlpo(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &TXLPOW);
}
void edit_voldt(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &VOLDAT);
}
void edit_sqldt(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &SQLDAT);
}
void edit_s1met(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &SMT1LV);
}
void edit_sfmet(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &SMTFLV);
}
void edit_sensh(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &MAXSNSH);
}
void edit_sensm(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &MAXSNSM);
}
void edit_sensl(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &MAXSNSL);
}
void edit_adjh(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &AJDFQH);
}
void edit_adjm(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &AJDFQM);
}
void edit_adjl(uint16_t key, int16_t cmd) {
    edit_1b_set(key, cmd, &AJDFQL);
}
void edit_autal(uint16_t key, int16_t) {
    toggle(key, AUTALG);
}
void edit_mnlal(uint16_t key, int16_t) {
    toggle(key, MNLALG);
}
void edit_devsl(uint16_t key, int16_t) {
    toggle(key, DEVISL);
}

// L (0) -> M (1) -> H (2) -> L forward; the other way with Shift.
void edit_devaj(uint16_t key, int16_t) {
    if (is_step_key(key)) DEVIAJD = step_bounded(DEVIAJD, 2);
}

void edit_vcosf(uint16_t key, int16_t cmd) {
    if (!numeric_start_key(key)) return;
    dsp_funckey(UNDOFUNC);
    long v = numeric_field(key, 4, ALIG[cmd].locx + 20, ALIG[cmd].locy, 9999);
    if (v >= 0) VCOSFT = static_cast<uint16_t>(v);
}

#define ROW(i, name) \
    { 10, 5 + i, dsp_##name, edit_##name, 0 }
const comfablock ALIG[ALIG_ROWS] = {
    ROW(0, reffq), ROW(1, txhpo),  ROW(2, txlpo),  ROW(3, voldt),  ROW(4, sqldt),  ROW(5, s1met),
    ROW(6, sfmet), ROW(7, sensh),  ROW(8, sensm),  ROW(9, sensl),  ROW(10, adjh),  ROW(11, adjm),
    ROW(12, adjl), ROW(13, autal), ROW(14, mnlal), ROW(15, devsl), ROW(16, devaj), ROW(17, vcosf),
};
#undef ROW
