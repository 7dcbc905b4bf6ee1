// COMMON: the table-driven screens of the radio's option, auto-dialer, factory and alignment
// data, the option printout, and the pieces these screens and the printouts share.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- text tables
extern const char* const DSEN[2];   // "Disable", "Enable"
extern const char* const OFFON[2];  // "Off", "On"

// ---------------------------------------------------------------- the option screen
// One cell of the option screen: where it is drawn, how it is drawn and changed, and
// whether it exists on the first model variant.
struct comusblock {
    uint8_t locx;                     // 1-based screen column
    uint8_t locy;                     // 1-based screen row
    void (*dsp_func)(int16_t cmd);    // null: empty cell
    void (*edit_func)(uint16_t key);  // null: empty cell
    uint8_t qtsw;                     // 1: the row does not exist on the first variant
};

constexpr int USER_ROWS = 32;
extern const comusblock USER[USER_ROWS];

// True for a cell the cursor skips: an empty one, or one the current variant lacks.
bool user_row_skipped(int i);

// Runs the "Edit option data" pop-up until Esc or F4.
void edit_common();
// Draws every option row in the reverse attribute.
void dsp_com_all();

// The draw and edit functions of the rows (argument: the row's index in USER / the key word).
void dsp_lptt(int16_t cmd);
void dsp_scop(int16_t cmd);
void dsp_burst(int16_t cmd);
void dsp_apo(int16_t cmd);
void dsp_lcd(int16_t cmd);
void dsp_moni(int16_t cmd);
void dsp_batt(int16_t cmd);
void dsp_pochg(int16_t cmd);
void dsp_klfl(int16_t cmd);
void dsp_tsqchg(int16_t cmd);
void dsp_kflsw(int16_t cmd);
void dsp_tottm(int16_t cmd);
void dsp_step(int16_t cmd);
void dsp_totpe(int16_t cmd);
void dsp_ovwr(int16_t cmd);
void dsp_mf1st(int16_t cmd);
void dsp_rxexp(int16_t cmd);
void dsp_mftxi(int16_t cmd);
void dsp_txexp(int16_t cmd);
void dsp_mfbur(int16_t cmd);
void dsp_conv(int16_t cmd);

void edit_lptt(uint16_t key);
void edit_scop(uint16_t key);
void edit_burst(uint16_t key);
void edit_apo(uint16_t key);
void edit_lcd(uint16_t key);
void edit_moni(uint16_t key);
void edit_batt(uint16_t key);
void edit_pochg(uint16_t key);
void edit_klfl(uint16_t key);
void edit_tsqchg(uint16_t key);
void edit_kflsw(uint16_t key);
void edit_tottm(uint16_t key);
void edit_step(uint16_t key);
void edit_totpe(uint16_t key);
void edit_ovwr(uint16_t key);
void edit_mf1st(uint16_t key);
void edit_rxexp(uint16_t key);
void edit_mftxi(uint16_t key);
void edit_txexp(uint16_t key);
void edit_mfbur(uint16_t key);
void edit_conv(uint16_t key);

// ---------------------------------------------------------------- stepping rules
// Shared by every screen that steps a code with the Space bar.
// A key that steps a value: Space (with or without Shift) or Enter.
bool is_step_key(uint16_t key);
// Forward, or backward with Shift held: v + 1 / v - 1 in 8-bit arithmetic, kept by `mask`.
uint8_t step_wrap(uint8_t v, uint8_t mask);
// Forward: a result above `bound` becomes 0; backward (Shift): a result above it becomes
// `bound`. A code above the bound (only an image brings one) thus leaves the range.
uint8_t step_bounded(uint8_t v, uint8_t bound);

// ---------------------------------------------------------------- the auto dialer
// The dial character of a key ('0'..'9', 'A'..'D', '*', '#', '-'), or -1.
int16_t check_dial_key(uint16_t key);
// The 16-character text of memory `yy` (blanks after its count) and a NUL into `sp`.
void make_dial_str(int yy, char* sp);
// Draws memory line `yy`, highlighted when `col` is not 0.
void dsp_one_dial(int yy, int col);
void dsp_all_dial();
// Edits memory `cmd`, started by `key` (Enter or a dial character); stores it on Enter only.
void edit_dial_data(int cmd, uint16_t key);
// Runs the "Edit auto dialer" pop-up until Esc or F4.
void edit_dialer();

// ---------------------------------------------------------------- the option printout
// Prints the option page (the option screen and, on the second variant, the dialer memories)
// as one job on the printer, leaving the screen as it was: 0 printed, 1 failed.
int print_common();

// ---------------------------------------------------------------- factory data
// Runs the factory data screen until Esc or F4.
void edit_fact_data();
