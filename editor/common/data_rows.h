// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the option, factory and alignment screens: each is a setting of the radio layer's
// tables. One function draws any row and one changes it, so a new row is one more entry in its
// table.
#pragma once

#include <cstdint>

#include "ibmpcsys/digit_field.h"
#include "radio/settings.h"

// ---------------------------------------------------------------- a row
// A row is one of the radio layer's settings: its value in the record, its label, how the value
// is written and how a key steps it (radio/settings.h).
using radio::Rule;
using radio::Setting;

// Draws the setting's row at (x, y) in the current attribute, as the radio layer writes it
// for the model of the run: a blank, the label in `label_width` columns, then the nine columns
// of the value, or dashes where the model lacks it.
void draw_data_row(const Setting& row, int x, int y, int label_width);
// Answers a key on the row drawn at (x, y); keys the row does not use do nothing. Returns true
// when a new value was stored.
bool edit_data_row(const Setting& row, uint16_t key, int x, int y, int label_width);

// ---------------------------------------------------------------- stepping rules
// A key that steps a value: Space (with or without Shift) or Enter.
bool is_step_key(uint16_t key);
// Forward, or backward with Shift held: v + 1 / v - 1 in 8-bit arithmetic, kept by `mask`.
uint8_t step_wrap(uint8_t v, uint8_t mask);
// Forward: a result above `bound` becomes 0; backward (Shift): a result above it becomes
// `bound`. A code above the bound (only an image brings one) thus leaves the range.
uint8_t step_bounded(uint8_t v, uint8_t bound);

// ---------------------------------------------------------------- the number fields
// A start key of the number fields: a digit or Enter.
bool numeric_start_key(uint16_t key);
// The whole-number field of `width` places (the serial number and date fields, the alignment
// bytes' edit_alig_dt, ...), its untyped places left blank.
DigitField numeric_digits(int width);
// The field at (x, y), opened by a start key: the accepted number, or -1 when nothing is to be
// stored (cancelled, all blank, or above `bound`).
long numeric_field(uint16_t key, int width, int x, int y, long bound);
// The rated power's "ddd.d" field.
extern const DigitField RATED_POWER_FIELD;
// That field at (x, y), opened by a start key: the number in tenths, or -1 when cancelled.
long tenths_field(uint16_t key, int x, int y);

// ---------------------------------------------------------------- the row screens
// What the option and factory screens do for each key: the current row drawn highlighted
// (the normal attribute) while the keyboard is emptied and one key awaited, then drawn in the
// reverse look again. Returns the key.
uint16_t highlighted_key(void (*draw)(int16_t row), int row);
