// SPDX-License-Identifier: GPL-3.0-or-later
// The factory rows: one table of the factory data, and the column each family makes of it.
#include <utility>

#include "common/common.h"
#include "common/data_rows.h"
#include "common/factory.h"
#include "edit.h"
#include "family/family.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr const char* HETERO_SIDES[2] = {"Upper", "Lower"};
constexpr int LABEL_WIDTH = 20;

// The serial number and the production date: six digits (the field of edit_serdat).
constexpr RowValue SIX_DIGITS = number("%06ld   ");
constexpr RowEdit SIX_DIGIT_FIELD = digits(6, 999999);

// A factory value and its entry in the column of each family (-1: the family has no such row).
// The max row of a range directly follows its mine row.
struct FactoryRow {
    int uhf_entry;
    int vhf_entry;
    DataRow row;
};

// clang-format off
constexpr FactoryRow FACTORY_ROWS[] = {
    // UHF VHF item     label                 global    value                    edit
    {0,  0,  {"model",  "Model No.:",         MODELNO,  number("%05u    "),      digits(5, 32767)}},
    {1,  1,  {"versi",  "Version:",           MODELVER, number("%02u       "),   digits(2, 99)}},
    {2,  2,  {"serial", "Serial No.:",        SERINO,   SIX_DIGITS,              SIX_DIGIT_FIELD}},
    {3,  3,  {"date",   "Production date:",   PRODATE,  SIX_DIGITS,              SIX_DIGIT_FIELD}},
    {4,  4,  {"txpow",  "Rated TX power:",    RTXPOW,   tenths("%03d.%01d    "), TENTHS_FIELD}},
    {6,  6,  {"fq1low", "Freq. range1 mine:", FQ1RANL,  MEGAHERTZ,               RANGE_LOW}},
    {7,  7,  {"fq1hi",  "Freq. range1 max:",  FQ1RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {8,  9,  {"fq2low", "Freq. range2 mine:", FQ2RANL,  MEGAHERTZ,               RANGE_LOW}},
    {9,  10, {"fq2hi",  "Freq. range2 max:",  FQ2RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {10, 12, {"fq3low", "Freq. range3 mine:", FQ3RANL,  MEGAHERTZ,               RANGE_LOW}},
    {11, 13, {"fq3hi",  "Freq. range3 max:",  FQ3RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {13, -1, {"fqrst",  "Reset Freq.:",       FQRESET,  MEGAHERTZ,               FREQUENCY}},
    {15, 15, {"align",  "Alignment mode:",    ALIGNSW,  texts(OFFON),            TOGGLE}},
    {16, 16, {"iffq",   "IF:",                IFFREQ,   MEGAHERTZ,               FREQUENCY}},
    {17, 17, {"hetero", "Heterodyne:",        HETERO,   texts(HETERO_SIDES),     TOGGLE}},
};
// clang-format on

void dsp_fact_row(int16_t cmd) {
    const comfablock& c = FACT()[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH, false);
}

// After an entry into a range row, the lower value is in its mine global and the higher in its
// max global; both rows are drawn again when they were exchanged.
void edit_fact_row(uint16_t key, int16_t cmd) {
    const comfablock* rows = FACT();
    const DataRow& row = *rows[cmd].row;
    if (!edit_data_row(row, key, rows[cmd].locx, rows[cmd].locy, LABEL_WIDTH)) return;
    if (row.edit.rule != Rule::range_low && row.edit.rule != Rule::range_high) return;
    const int first = row.edit.rule == Rule::range_low ? cmd : cmd - 1;
    const RowGlobal& low = rows[first].row->global;
    const RowGlobal& high = rows[first + 1].row->global;
    const long l = low.get(), h = high.get();
    if (l <= h) return;
    low.set(h);
    high.set(l);
    con::textattr(ATTR_REVERSE);
    rows[first].dsp_func(static_cast<int16_t>(first));
    rows[first + 1].dsp_func(static_cast<int16_t>(first + 1));
}

constexpr std::array<comfablock, FACT_ROWS> factory_column(bool uhf) {
    std::array<comfablock, FACT_ROWS> column{};
    for (int e = 0; e < FACT_ROWS; ++e)
        column[e] = {FACT_X, static_cast<uint8_t>(FACT_FIRST_LINE + e), nullptr, nullptr, 0,
                     nullptr};
    for (const FactoryRow& r : FACTORY_ROWS) {
        const int e = uhf ? r.uhf_entry : r.vhf_entry;
        if (e >= 0)
            column[e] = {column[e].locx, column[e].locy, dsp_fact_row, edit_fact_row, 0, &r.row};
    }
    return column;
}

}  // namespace

constinit const std::array<comfablock, FACT_ROWS> FACT_UHF = factory_column(true);
constinit const std::array<comfablock, FACT_ROWS> FACT_VHF = factory_column(false);

const comfablock* FACT() {
    return profile().has_reset_freq ? FACT_UHF.data() : FACT_VHF.data();
}
