// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the option screen: one table of the settings, and the USER grid made from it.
#include <array>
#include <utility>

#include "common/common.h"
#include "common/data_rows.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

// Value texts. The rows whose code 0 means "Enable" show "Disable" for any other code.
constexpr const char* ENABLED_AT_0[2] = {DSEN[1], DSEN[0]};
constexpr const char* LOW_PTT[2] = {"Low PTT", "Burst"};
constexpr const char* LCD_SHOWS[2] = {"Freq.", "Ch."};
constexpr const char* KL_FL[4] = {"Normal", "KL", "FL", "Error"};
constexpr const char* STEPS[7] = {"5KHz", "10KHz", "12.5KHz", "15KHz", "20KHz", "25KHz", "30KHz"};
constexpr const char* DTMF_TIMES[4] = {"60ms", "80ms", "160ms", "200ms"};
constexpr const char* FREQ_RANGE[2] = {"Default", "Expanded"};
constexpr const char* BURST_DELAYS[4] = {"0.1s", "0.4s", "0.7s", "1.0s"};
constexpr const char* CONV_MODES[4] = {"Normal", "Normal", "Trunk", "Conv."};

// A setting and the cell of the grid it stands in: cell 2k is the left and 2k + 1 the right
// cell of line OPTION_FIRST_LINE + k.
struct OptionRow {
    int cell;
    DataRow row;
};

// clang-format off
constexpr OptionRow OPTION_ROWS[] = {
    // cell  item   label                  global    value                step        qtsw
    {0,  {"lptt",   "Lower PTT key:",      LOWPTT,   texts(LOW_PTT),      TOGGLE,     1}},
    {1,  {"scop",   "Scanning operation:", SCANOP,   texts(ENABLED_AT_0), TOGGLE}},
    {2,  {"burst",  "Tone burst:",         TOBURST,  texts(ENABLED_AT_0), TOGGLE}},
    {4,  {"apo",    "Auto power off:",     APOFLAG,  texts(OFFON),        TOGGLE}},
    {5,  {"lcd",    "LCD Display:",        LCDDSP,   texts(LCD_SHOWS),    TOGGLE}},
    {6,  {"moni",   "MONI key:",           MONIKEY,  texts(ENABLED_AT_0), TOGGLE}},
    {7,  {"batt",   "Batt low indicator:", LOWBATT,  texts(OFFON),        TOGGLE}},
    {8,  {"pochg",  "Power change:",       PWRCHG,   texts(ENABLED_AT_0), TOGGLE}},
    // KLFLKEY under "KL/FL:", and in the next cell KLFLSW under "KL/FL Key:"
    {9,  {"klfl",   "KL/FL:",              KLFLKEY,  texts(KL_FL),        bounded(2)}},
    {10, {"tsqchg", "TSQ Status change:",  TSQCHG,   texts(ENABLED_AT_0), TOGGLE}},
    {11, {"kflsw",  "KL/FL Key:",          KLFLSW,   texts(ENABLED_AT_0), TOGGLE}},
    {14, {"tottm",  "Time out timer:",     TOTTIME,  HALF_MINUTES,        wrap(15)}},
    {15, {"step",   "Tuning step:",        TUSTEP,   texts(STEPS),        bounded(6)}},
    {16, {"totpe",  "TOT Penalty:",        TOTPENA,  SECONDS,             wrap(15)}},
    {17, {"ovwr",   "Ch Data Overwrite:",  OVERWR,   texts(ENABLED_AT_0), TOGGLE}},
    {20, {"mf1st",  "DTMF 1st digit:",     DTMF1ST,  texts(DTMF_TIMES),   wrap(3),    1}},
    {21, {"rxexp",  "RX Freq. range:",     RXFQEXP,  texts(FREQ_RANGE),   TOGGLE}},
    {22, {"mftxi",  "DTMF TX interval:",   DTMFTXIT, texts(DTMF_TIMES),   wrap(3),    1}},
    {23, {"txexp",  "TX RX Freq. range:",  TXFQEXP,  texts(FREQ_RANGE),   TOGGLE}},
    {24, {"mfbur",  "DTMF burst delay:",   DTMFBUR,  texts(BURST_DELAYS), wrap(3),    1}},
    {25, {"conv",   "Forced Conv.mode:",   CONVMODE, texts(CONV_MODES),   CONV_CYCLE, 1}},
};
// clang-format on

constexpr int LABEL_WIDTH = 20;

constexpr const DataRow* row_in_cell(int cell) {
    for (const OptionRow& r : OPTION_ROWS)
        if (r.cell == cell) return &r.row;
    return nullptr;
}

void dsp_option_row(int16_t cmd) {
    if (cmd < 0 || cmd >= USER_ROWS) return;
    const comusblock& c = USER[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH, c.qtsw == 1 && QT740SW != 0);
}

// The edit function of a cell: the grid's functions take the key alone.
template <int CELL>
void edit_option_cell(uint16_t key) {
    const comusblock& c = USER[CELL];
    edit_data_row(*c.row, key, c.locx, c.locy, LABEL_WIDTH);
}

template <int CELL>
constexpr comusblock user_cell() {
    const int x = CELL % 2 == 0 ? OPTION_LEFT_X : OPTION_RIGHT_X;
    const int y = OPTION_FIRST_LINE + CELL / 2;
    const DataRow* row = row_in_cell(CELL);
    if (!row) return {x, y, nullptr, nullptr, 0, nullptr};
    return {x, y, dsp_option_row, edit_option_cell<CELL>, row->qtsw, row};
}

template <int... CELL>
constexpr std::array<comusblock, USER_ROWS> user_grid(std::integer_sequence<int, CELL...>) {
    return {user_cell<CELL>()...};
}

}  // namespace

constinit const std::array<comusblock, USER_ROWS> USER =
    user_grid(std::make_integer_sequence<int, USER_ROWS>());

bool user_row_skipped(int i) {
    return USER[i].dsp_func == nullptr || (USER[i].qtsw == 1 && QT740SW != 0);
}

void dsp_com_all() {
    con::textattr(ATTR_REVERSE);
    for (int16_t i = 0; i < USER_ROWS; ++i)
        if (USER[i].dsp_func != nullptr) USER[i].dsp_func(i);
}
