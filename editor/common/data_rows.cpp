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

// ---------------------------------------------------------------- the global of a row
long RowGlobal::get() const {
    if (u8_) return *u8_;
    if (u16_) return *u16_;
    return *i32_;
}

void RowGlobal::set(long v) const {
    if (u8_)
        *u8_ = static_cast<uint8_t>(v);
    else if (u16_)
        *u16_ = static_cast<uint16_t>(v);
    else
        *i32_ = static_cast<int32_t>(v);
}

// ---------------------------------------------------------------- stepping rules
bool is_step_key(uint16_t key) {
    return (key & 0xFF) == 0x20 || key == key::ENTER;
}

uint8_t step_wrap(uint8_t v, uint8_t mask) {
    return static_cast<uint8_t>((shift_key() ? v - 1 : v + 1) & mask);
}

uint8_t step_bounded(uint8_t v, uint8_t bound) {
    if (shift_key()) {
        v = static_cast<uint8_t>(v - 1);
        return v > bound ? bound : v;
    }
    v = static_cast<uint8_t>(v + 1);
    return v > bound ? 0 : v;
}

namespace {

// The forced conventional mode's cycle: code 0 (the default) counts as below the cycle.
uint8_t step_conv(uint8_t v) {
    if (shift_key()) return v < 2 ? 3 : static_cast<uint8_t>(v - 1);
    v = v < 2 ? 2 : static_cast<uint8_t>(v + 1);
    return v > 3 ? 1 : v;
}

// The value in a row's own format: the conversion (d, u or ld) says the argument's type.
void print_number(const char* format, long v) {
    const char* c = format;
    while (*c && *c != 'd' && *c != 'u' && *c != 'l') ++c;
    if (*c == 'l')
        con::cprintf(format, v);
    else if (*c == 'u')
        con::cprintf(format, static_cast<unsigned>(v));
    else
        con::cprintf(format, static_cast<int>(v));
}

void print_value(const RowValue& value, long v) {
    char text[15];
    switch (value.show) {
        case Show::number:
            print_number(value.format, v);
            return;
        case Show::tenths:
            con::cprintf(value.format, static_cast<int>(v / 10), static_cast<int>(v % 10));
            return;
        case Show::megahertz:
            con::cprintf("%03d.%04d ", static_cast<int>(v / 1000000),
                         static_cast<int>(v % 1000000 / 100));
            return;
        case Show::texts:
            std::snprintf(text, sizeof text, "%s",
                          value.texts[v >= 0 && v < value.count ? v : value.past]);
            break;
        case Show::half_minutes:  // the code of an 8-bit global
            if (v == 0)
                std::snprintf(text, sizeof text, "%s", OFFON[0]);
            else
                std::snprintf(text, sizeof text, "%dm%02dsec", static_cast<uint8_t>(v) / 2,
                              static_cast<uint8_t>(v) % 2 * 30);
            break;
        case Show::seconds:
            if (v == 0)
                std::snprintf(text, sizeof text, "%s", OFFON[0]);
            else
                std::snprintf(text, sizeof text, "%dsec", static_cast<uint8_t>(v));
            break;
    }
    con::cprintf("%-9.9s", text);
}

bool frequency_start_key(uint16_t key) {
    char c = static_cast<char>(key & 0xFF);
    return key == key::ENTER || c == '.' || (c >= '0' && c <= '9');
}

// The frequency field on the row (only the factory screen has frequency rows); the value
// brought to the raster and the ceiling.
bool edit_frequency(const DataRow& row, uint16_t key, int x, int y) {
    if (!frequency_start_key(key)) return false;
    int32_t f = static_cast<int32_t>(row.global.get());
    if (edit_freqin("edit_factory", &f, x, y, key) != 0) return false;
    row.global.set(std::min(radio::snap_to_raster(f, TUSTEP), radio::FREQ_MAX));
    return true;
}

// One of the number fields on the row.
bool edit_number(const DataRow& row, uint16_t key, int x, int y) {
    if (!numeric_start_key(key)) return false;
    dsp_funckey(UNDOFUNC);
    long v = row.edit.rule == Rule::tenths ? tenths_field(key, x, y)
                                           : numeric_field(key, row.edit.n, x, y, row.edit.bound);
    if (v < 0) return false;
    row.global.set(v);
    return true;
}

uint8_t stepped(const RowEdit& edit, uint8_t v) {
    switch (edit.rule) {
        case Rule::toggle:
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

void draw_data_row(const DataRow& row, int x, int y, int label_width, bool lacking) {
    con::gotoxy(x, y);
    con::cprintf(" %-*.*s", label_width, label_width, row.label);
    if (lacking)
        con::cprintf("%-9.9s", "--------");
    else
        print_value(row.value, row.global.get());
}

bool edit_data_row(const DataRow& row, uint16_t key, int x, int y, int label_width) {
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
            row.global.set(stepped(row.edit, static_cast<uint8_t>(row.global.get())));
            return true;
    }
}

uint16_t highlighted_key(void (*draw)(int16_t row), int row) {
    con::textattr(ATTR_NORMAL);
    draw(static_cast<int16_t>(row));
    flush_keys();
    uint16_t k = wait_key();
    con::textattr(ATTR_REVERSE);
    draw(static_cast<int16_t>(row));
    return k;
}
