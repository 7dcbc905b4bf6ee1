// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a row of the option, factory or alignment screens, and answering a key on it.
#include "common/data_rows.h"

#include <algorithm>
#include <cstdio>

#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "radio/fields.h"
#include "radio/raster.h"

// ---------------------------------------------------------------- stepping rules
bool is_step_key(uint16_t key) {
    // Space is tested on the low byte alone, so the high byte of its key code does not matter;
    // Enter has to match as a whole code.
    return (key & 0xFF) == 0x20 || key == key::ENTER;
}

uint8_t step_wrap(uint8_t v, uint8_t mask) {
    // The mask has to be of the form 2^n - 1 for this to cycle through every code. With mask 3, 3
    // + 1 = 4 becomes 0, and 0 - 1 becomes 3.
    return static_cast<uint8_t>((shift_key() ? v - 1 : v + 1) & mask);
}

uint8_t step_bounded(uint8_t v, uint8_t bound) {
    if (shift_key()) {
        // Stepping back from 0 gives 255 in eight bits, which the test below turns into `bound`.
        // With bound 4 the codes run 4, 3, 2, 1, 0, 4.
        v = static_cast<uint8_t>(v - 1);
        return v > bound ? bound : v;
    }
    v = static_cast<uint8_t>(v + 1);
    return v > bound ? 0 : v;
}

namespace {

// The forced conventional mode's cycle: code 0 (the default) counts as below the cycle.
uint8_t step_conv(uint8_t v) {
    // Forward the codes go 1, 2, 3, 1 and backward 3, 2, 1, 3. From 0 the first step lands on 2,
    // or on 3 with Shift, and the cycle does not lead back to 0.
    if (shift_key()) return v < 2 ? 3 : static_cast<uint8_t>(v - 1);
    v = v < 2 ? 2 : static_cast<uint8_t>(v + 1);
    return v > 3 ? 1 : v;
}

bool frequency_start_key(uint16_t key) {
    char c = static_cast<char>(key & 0xFF);
    return key == key::ENTER || c == '.' || (c >= '0' && c <= '9');
}

// The frequency field on the row (only the factory screen has frequency rows); the value
// brought to the raster and the ceiling.
bool edit_frequency(const Setting& row, uint16_t key, int x, int y) {
    if (!frequency_start_key(key)) return false;
    int32_t f = static_cast<int32_t>(row.field.get(RADIO));
    if (edit_freqin("edit_factory", &f, x, y, key) != 0) return false;
    // The ceiling is applied after the snap, so rounding to the raster cannot lift the stored
    // value above FREQ_MAX.
    row.field.set(RADIO, std::min(radio::snap_to_raster(f, TUSTEP), radio::FREQ_MAX));
    return true;
}

// One of the number fields on the row.
bool edit_number(const Setting& row, uint16_t key, int x, int y) {
    if (!numeric_start_key(key)) return false;
    dsp_funckey(UNDOFUNC);
    long v = row.edit.rule == Rule::tenths ? tenths_field(key, x, y)
                                           : numeric_field(key, row.edit.n, x, y, row.edit.bound);
    // A negative result means nothing is to be stored, so the setting keeps its value; 0 is a
    // valid entry.
    if (v < 0) return false;
    row.field.set(RADIO, v);
    return true;
}

uint8_t stepped(const radio::EditRule& edit, uint8_t v) {
    switch (edit.rule) {
        case Rule::toggle:
            // Only the lowest bit of the result is kept, so a code outside 0 and 1 also comes back
            // into range: 2 becomes 1, 3 becomes 0.
            return (v + 1) & 1;
        case Rule::wrap:
            return step_wrap(v, static_cast<uint8_t>(edit.n));
        case Rule::bounded:
            return step_bounded(v, static_cast<uint8_t>(edit.n));
        default:
            return step_conv(v);
    }
}

}  // namespace

void draw_data_row(const Setting& row, int x, int y, int label_width) {
    con::gotoxy(x, y);
    con::cputs(radio::setting_row(row, RADIO, current_model(), label_width).c_str());
}

bool edit_data_row(const Setting& row, uint16_t key, int x, int y, int label_width) {
    // The drawn row starts with one blank before the label, hence the extra 1: with x = 10 and a
    // label of 20 columns the value begins at column 31.
    const int field_x = x + 1 + label_width;
    switch (row.edit.rule) {
        case Rule::digits:
        case Rule::tenths:
            return edit_number(row, key, field_x, y);
        case Rule::frequency:
        case Rule::range_low:
        case Rule::range_high:
            return edit_frequency(row, key, field_x, y);
        default:
            if (!is_step_key(key)) return false;
            row.field.set(RADIO, stepped(row.edit, static_cast<uint8_t>(row.field.get(RADIO))));
            return true;
    }
}

uint16_t highlighted_key(void (*draw)(int16_t row), int row) {
    con::textattr(ATTR_NORMAL);
    draw(static_cast<int16_t>(row));
    // Emptied only once the highlight is drawn, so keys typed ahead cannot act on a row the user
    // has not seen selected.
    flush_keys();
    uint16_t k = wait_key();
    con::textattr(ATTR_REVERSE);
    draw(static_cast<int16_t>(row));
    return k;
}
