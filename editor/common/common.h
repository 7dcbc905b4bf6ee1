// SPDX-License-Identifier: GPL-3.0-or-later
// COMMON: the table-driven screens of the radio's option, auto-dialer, factory and alignment
// data, the option printout, and the pieces these screens and the printouts share.
#pragma once

#include <array>
#include <cstdint>

#include "ibmpcsys/scroll_list.h"
#include "radio/setting_tables.h"

// ---------------------------------------------------------------- text tables
using radio::DSEN;
using radio::OFFON;

// ---------------------------------------------------------------- the option screen

// One cell of the option screen: where it is drawn, how it is drawn and changed, whether it
// exists on the first model variant, and the setting it shows.
struct comusblock {
    uint8_t locx;                     // 1-based screen column
    uint8_t locy;                     // 1-based screen row
    void (*dsp_func)(int16_t cmd);    // null: empty cell
    void (*edit_func)(uint16_t key);  // null: empty cell
    uint8_t qtsw;                     // 1: the row does not exist on the first variant
    const radio::Setting* row;        // null: empty cell
};

// The grid of the option screen: two columns of sixteen lines, entry 2k the left and 2k + 1
// the right cell of line OPTION_FIRST_LINE + k.
constexpr int USER_ROWS = radio::OPTION_CELLS;
using radio::OPTION_FIRST_LINE;
using radio::OPTION_LEFT_X;
using radio::OPTION_RIGHT_X;
extern const std::array<comusblock, USER_ROWS> USER;
// The box of the option screen (and of the option page of the printout), and the column of its
// title on the top edge.
using radio::OPTION_BOX_BOTTOM;
using radio::OPTION_BOX_LEFT;
using radio::OPTION_BOX_RIGHT;
using radio::OPTION_BOX_TOP;
using radio::OPTION_TITLE_X;

// True for a cell the cursor skips: an empty one, or one the current variant lacks.
bool user_row_skipped(int i);

// Runs the "Edit option data" pop-up until Esc or F4.
void edit_common();
// Draws every option row in the reverse attribute.
void dsp_com_all();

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
// The memories as the pop-up's list: all nine on the screen, Up and Down going round.
extern const ScrollList DIALER_LIST;

// ---------------------------------------------------------------- the option printout
// Prints the option page (the option screen and, on the second variant, the dialer memories)
// as one job on the printer, leaving the screen as it was: 0 printed, 1 failed.
int print_common();
