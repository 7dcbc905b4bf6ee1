// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment rows of the factory screen's left column: the radio layer's alignment
// settings, in the order of the lines.
#include "common/common.h"
#include "common/data_rows.h"
#include "common/factory.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr int LABEL_WIDTH = radio::ALIGNMENT_LABEL_WIDTH;

void dsp_alig_row(int16_t cmd) {
    const comfablock& c = ALIG[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH);
}

void edit_alig_row(uint16_t key, int16_t cmd) {
    const comfablock& c = ALIG[cmd];
    edit_data_row(*c.row, key, c.locx, c.locy, LABEL_WIDTH);
}

constexpr std::array<comfablock, ALIG_ROWS> alignment_column() {
    std::array<comfablock, ALIG_ROWS> column{};
    for (int e = 0; e < ALIG_ROWS; ++e)
        column[e] = {ALIG_X,
                     static_cast<uint8_t>(FACT_FIRST_LINE + e),
                     dsp_alig_row,
                     edit_alig_row,
                     0,
                     &radio::ALIGNMENT_SETTINGS[e]};
    return column;
}

}  // namespace

constinit const std::array<comfablock, ALIG_ROWS> ALIG = alignment_column();
