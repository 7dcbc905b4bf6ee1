// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the option screen: the USER grid made from the radio layer's option settings.
#include <array>
#include <utility>

#include "common/common.h"
#include "common/data_rows.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr int LABEL_WIDTH = radio::OPTION_LABEL_WIDTH;

void dsp_option_row(int16_t cmd) {
    if (cmd < 0 || cmd >= USER_ROWS) return;
    const comusblock& c = USER[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH);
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
    const radio::Setting* row = radio::option_in_cell(CELL);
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
