// SPDX-License-Identifier: GPL-3.0-or-later
// The factory data screen of factory mode: the factory rows (model, version, serial number,
// date, rated power, frequency ranges, IF, heterodyne) on the right, the alignment rows on the
// left.
#pragma once

#include <array>
#include <cstdint>

namespace radio {
struct Setting;
}

// One row of the factory screen: where it is drawn, how it is drawn and changed, and the
// value it shows. `qtsw` is not consulted on this screen.
struct comfablock {
    uint8_t locx;
    uint8_t locy;
    void (*dsp_func)(int16_t cmd);                 // null: empty line
    void (*edit_func)(uint16_t key, int16_t cmd);  // null: empty line
    uint8_t qtsw;
    const radio::Setting* row;  // null: empty line
};

// Both columns hold 18 entries, entry e on line FACT_FIRST_LINE + e.
constexpr int FACT_ROWS = 18;
constexpr int ALIG_ROWS = 18;
constexpr int FACT_X = 42;
constexpr int ALIG_X = 10;
constexpr int FACT_FIRST_LINE = 5;

// The factory rows of this family (the VHF family has no reset frequency and spaces its
// ranges differently).
const comfablock* FACT();
extern const std::array<comfablock, FACT_ROWS> FACT_UHF;
extern const std::array<comfablock, FACT_ROWS> FACT_VHF;
extern const std::array<comfablock, ALIG_ROWS> ALIG;

// Runs the factory data screen until Esc or F4.
void edit_fact_data();
void dsp_fact_all();
