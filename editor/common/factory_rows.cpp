// SPDX-License-Identifier: GPL-3.0-or-later
// The factory rows: the column each family makes of the radio layer's factory settings.
#include <utility>

#include "common/common.h"
#include "common/data_rows.h"
#include "common/factory.h"
#include "edit.h"
#include "family/family.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr int LABEL_WIDTH = radio::FACTORY_LABEL_WIDTH;

void dsp_fact_row(int16_t cmd) {
    const comfablock& c = FACT()[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH);
}

// After an entry into a range row, the lower value is in its mine global and the higher in its
// max global; both rows are drawn again when they were exchanged.
void edit_fact_row(uint16_t key, int16_t cmd) {
    const comfablock* rows = FACT();
    const radio::Setting& row = *rows[cmd].row;
    if (!edit_data_row(row, key, rows[cmd].locx, rows[cmd].locy, LABEL_WIDTH)) return;
    if (row.edit.rule != Rule::range_low && row.edit.rule != Rule::range_high) return;
    const int first = row.edit.rule == Rule::range_low ? cmd : cmd - 1;
    const radio::Field& low = rows[first].row->field;
    const radio::Field& high = rows[first + 1].row->field;
    const long l = low.get(RADIO), h = high.get(RADIO);
    if (l <= h) return;
    low.set(RADIO, h);
    high.set(RADIO, l);
    con::textattr(ATTR_REVERSE);
    rows[first].dsp_func(static_cast<int16_t>(first));
    rows[first + 1].dsp_func(static_cast<int16_t>(first + 1));
}

constexpr std::array<comfablock, FACT_ROWS> factory_column(radio::Family family) {
    std::array<comfablock, FACT_ROWS> column{};
    for (int e = 0; e < FACT_ROWS; ++e)
        column[e] = {FACT_X, static_cast<uint8_t>(FACT_FIRST_LINE + e), nullptr, nullptr, 0,
                     nullptr};
    for (const radio::FactorySetting& r : radio::FACTORY_SETTINGS) {
        const int e = r.entry(family);
        if (e >= 0)
            column[e] = {column[e].locx, column[e].locy, dsp_fact_row, edit_fact_row, 0,
                         &r.setting};
    }
    return column;
}

}  // namespace

constinit const std::array<comfablock, FACT_ROWS> FACT_UHF = factory_column(radio::Family::uhf);
constinit const std::array<comfablock, FACT_ROWS> FACT_VHF = factory_column(radio::Family::vhf);

const comfablock* FACT() {
    return profile().has_reset_freq ? FACT_UHF.data() : FACT_VHF.data();
}
