// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment rows of the factory screen's left column: one table, in the order of the lines.
#include "common/common.h"
#include "common/data_rows.h"
#include "common/factory.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr const char* DEVIATIONS[2] = {"5.0KHz", "2.5KHz"};
constexpr const char* DEVIATION_ADJUST[3] = {"L", "M", "H"};
constexpr int LABEL_WIDTH = 19;

// The thirteen adjustment bytes: three digits, at most 255 (the field of edit_1b_set).
constexpr RowValue BYTE_SHOWN = number("%03d      ");
constexpr RowEdit BYTE_FIELD = digits(3, 255);

// clang-format off
constexpr DataRow ALIGNMENT_ROWS[ALIG_ROWS] = {
    // item   label                global   value                       edit
    // reference, power, volume and squelch
    {"reffq", "Ref Freq:",         REFFQDA, BYTE_SHOWN,                 BYTE_FIELD},
    {"txhpo", "TX Power H:",       TXHPOW,  BYTE_SHOWN,                 BYTE_FIELD},
    {"txlpo", "TX Power L:",       TXLPOW,  BYTE_SHOWN,                 BYTE_FIELD},
    {"voldt", "Volume:",           VOLDAT,  BYTE_SHOWN,                 BYTE_FIELD},
    {"sqldt", "Squelch:",          SQLDAT,  BYTE_SHOWN,                 BYTE_FIELD},
    // S meter levels
    {"s1met", "S Meter 1:",        SMT1LV,  BYTE_SHOWN,                 BYTE_FIELD},
    {"sfmet", "S Meter F:",        SMTFLV,  BYTE_SHOWN,                 BYTE_FIELD},
    // maximum sensitivity and frequency adjustments, H M L
    {"sensh", "Max Sens H:",       MAXSNSH, BYTE_SHOWN,                 BYTE_FIELD},
    {"sensm", "Max Sens M:",       MAXSNSM, BYTE_SHOWN,                 BYTE_FIELD},
    {"sensl", "Max Sens L:",       MAXSNSL, BYTE_SHOWN,                 BYTE_FIELD},
    {"adjh",  "Adjust Freq H:",    AJDFQH,  BYTE_SHOWN,                 BYTE_FIELD},
    {"adjm",  "Adjust Freq M:",    AJDFQM,  BYTE_SHOWN,                 BYTE_FIELD},
    {"adjl",  "Adjust Freq L:",    AJDFQL,  BYTE_SHOWN,                 BYTE_FIELD},
    // switches
    {"autal", "Auto alignment:",   AUTALG,  texts(OFFON),               TOGGLE},
    {"mnlal", "Manual alignment:", MNLALG,  texts(OFFON),               TOGGLE},
    {"devsl", "Deviation select:", DEVISL,  texts(DEVIATIONS),          TOGGLE},
    // L (0) -> M (1) -> H (2) -> L; a code 3 from an image shows as L
    {"devaj", "Deviation adjust:", DEVIAJD, texts(DEVIATION_ADJUST, 0), bounded(2)},
    {"vcosf", "VCO shift:",        VCOSFT,  number("%04dMHz  "),        digits(4, 9999)},
};
// clang-format on

void dsp_alig_row(int16_t cmd) {
    const comfablock& c = ALIG[cmd];
    draw_data_row(*c.row, c.locx, c.locy, LABEL_WIDTH, false);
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
                     &ALIGNMENT_ROWS[e]};
    return column;
}

}  // namespace

constinit const std::array<comfablock, ALIG_ROWS> ALIG = alignment_column();
