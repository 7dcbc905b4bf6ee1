// SPDX-License-Identifier: GPL-3.0-or-later
// CEDIT: the channel editor's entry point, channel table, channel screen and main loop.
#pragma once

#include <cstdint>

#include "edit.h"
#include "radio/channel_text.h"
#include "radio/value_text.h"

// ---------------------------------------------------------------- program entry
// The editor's main(): each program picks its family profile and calls this.
int cedit_main(int argc, char** argv);

// The least free memory the editor starts with, in bytes.
constexpr unsigned long MIN_FREE_MEMORY = 30000;
// The memory check of the start: with less than MIN_FREE_MEMORY free, writes the message to
// standard output and returns 1; otherwise returns 0.
int memory_check(unsigned long free_bytes);
// Reads the switches and the file name from the last argument back to the first (argv[0] is
// the program). Sets QT740SW, EXTEND, RSCOMPORT, RSSPEED and EDITNAME; returns `startload`.
// The name is kept whole, in the system's own bytes.
int read_switches(int argc, char** argv);
constexpr int START_NO_FILE = 0;
constexpr int START_FILE = 1;
// The start-up of the editor once the console is there: settings, title screen, channel
// screen, empty tables, the optional load, the change-tracking baseline.
void start_editor(int argc, char** argv);
// The orderly end: back to the start directory, the console as it was found, the normal
// cursor, typed-ahead keys dropped; then the terminal is given back and the program ends
// with exit code 0.
[[noreturn]] void end_program();
// The part of the end that leaves the console and the directory as they were found (tests).
void restore_at_end();
// The program's own directory, ending in the separator, from the running executable or else
// argv[0].
void program_directory(const char* argv0, char* out, int size);

// ---------------------------------------------------------------- channel table
void init_chdata();
void set_wkch();
void ins_ch_data(int ch);
void del_ch_data(int ch);
int chsort_cmp(const chblock* chlo, const chblock* chhi);
// The quicksort of the memory channels (rows 0..39) with chsort_cmp.
void sort_ch_data();
void srch_wkch();
int chk_max_mine();

// The 50 CTCSS tone texts, " 67.0" .. "254.1": the radio layer's.
constexpr int TONE_COUNT = radio::TONE_CODE_COUNT;
using radio::TONE_STR;

// ---------------------------------------------------------------- channel screen
// The columns of the table, by cmdx: the radio layer's (their texts are its too).
using radio::CH_COLUMNS;
using radio::ChColumn;
using enum radio::ChColumn;
constexpr int CH_ROWS = 17;     // cmdy 0..16, screen lines 7..23
constexpr int CH_TOP_MAX = 25;  // cmdo 0..25
constexpr int CH_FIRST_LINE = 7;
constexpr int CH_LAST_LINE = CH_FIRST_LINE + CH_ROWS - 1;

// The screen line of the table's screen row cmdy.
constexpr int ch_line(int cmdy) {
    return cmdy + CH_FIRST_LINE;
}

// The cursor state of the channel screen: the column, the screen row and the top row shown.
// The menus put it back to the start after a load or a read.
struct ChannelCursor {
    int16_t cmdx = 0;
    int16_t cmdy = 0;
    int16_t cmdo = 0;
};
extern ChannelCursor CURSOR;

// The label set of the channel screen.
extern const char* const nor_func_str[4];
// The screen column where each table column starts.
using radio::CH_COLUMN_X;

void start_box();
void edit_title();
void dsp_com_data();
void dsp_chdata(int cmdx, int cmdy, int cmdo, int col);
void dsp_chline(int cmdy, int cmdo);
void dsp_chall(int cmdo);

// The painters of the twelve columns: the cell of screen row cmdy with top row cmdo.
using ChannelPainter = void (*)(int cmdy, int cmdo);
void disp_dspch(int cmdy, int cmdo);
void disp_rxf(int cmdy, int cmdo);
void disp_dec(int cmdy, int cmdo);
void disp_sql(int cmdy, int cmdo);
void disp_bclo(int cmdy, int cmdo);
void disp_scan(int cmdy, int cmdo);
void disp_save(int cmdy, int cmdo);
void disp_pri(int cmdy, int cmdo);
void disp_txf(int cmdy, int cmdo);
void disp_enc(int cmdy, int cmdo);
void disp_pow(int cmdy, int cmdo);
void disp_ani(int cmdy, int cmdo);
extern const ChannelPainter dsp_func[CH_COLUMNS];

// ---------------------------------------------------------------- column editors
// Each handles one key for the cell under the cursor; keys it does not use do nothing.
using ChannelEditor = void (*)(uint16_t key, int cmdy, int cmdo);
void edit_dspch(uint16_t key, int cmdy, int cmdo);
void edit_rxf(uint16_t key, int cmdy, int cmdo);
void edit_dec(uint16_t key, int cmdy, int cmdo);
void edit_sql(uint16_t key, int cmdy, int cmdo);
void edit_bclo(uint16_t key, int cmdy, int cmdo);
void edit_scan(uint16_t key, int cmdy, int cmdo);
void edit_save(uint16_t key, int cmdy, int cmdo);
void edit_pri(uint16_t key, int cmdy, int cmdo);
void edit_txf(uint16_t key, int cmdy, int cmdo);
void edit_enc(uint16_t key, int cmdy, int cmdo);
void edit_pow(uint16_t key, int cmdy, int cmdo);
void edit_ani(uint16_t key, int cmdy, int cmdo);
extern const ChannelEditor edit_func[CH_COLUMNS];
// The help topic of each column.
extern const char* const HELP_WORD[CH_COLUMNS];

// ---------------------------------------------------------------- menus
// Each returns the chosen item, or -1 when cancelled.
int sel_f2_box();
int sel_f3_box();
int sel_f4_box();
// What the main loop does for F2 (File & Quit), F3 (Option) and F4 (Transfer): open the menu
// and carry out the choice.
void menu_file_quit();
void menu_option();
void menu_transfer();

// ---------------------------------------------------------------- main loop
// Runs the channel screen until the program ends.
[[noreturn]] void main_loop();
// One pass: paint the cursor, take one key, act on it.
void main_loop_pass();
