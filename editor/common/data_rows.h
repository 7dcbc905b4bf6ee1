// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the option, factory and alignment screens as data: each row names the global it
// edits, its label, how its value is shown and how a key changes it. One function draws any
// row and one changes it, so a new row is one more entry in its screen's table.
#pragma once

#include <cstdint>

#include "ibmpcsys/digit_field.h"

// ---------------------------------------------------------------- the global of a row
// An 8-bit, 16-bit or 32-bit global, read and written as a long.
class RowGlobal {
public:
    constexpr RowGlobal(uint8_t& g) : u8_(&g) {}
    constexpr RowGlobal(uint16_t& g) : u16_(&g) {}
    constexpr RowGlobal(int32_t& g) : i32_(&g) {}
    long get() const;
    void set(long v) const;

private:
    uint8_t* u8_ = nullptr;
    uint16_t* u16_ = nullptr;
    int32_t* i32_ = nullptr;
};

// ---------------------------------------------------------------- how the value is shown
// Every value takes nine columns.
enum class Show {
    texts,         // the code's text of a table, "%-9.9s"
    number,        // the code in a format of its own
    tenths,        // v / 10 and v % 10 in a format ("%03d.%01d    ")
    megahertz,     // a frequency in Hz as "%03d.%04d "
    half_minutes,  // code n is n x 30 s, "%dm%02dsec"; 0 is "Off"
    seconds,       // code n is n s, "%dsec"; 0 is "Off"
};

struct RowValue {
    Show show;
    const char* format = nullptr;        // number, tenths
    const char* const* texts = nullptr;  // texts: the text of each code
    int count = 0;                       // texts: how many there are
    int past = 0;                        // texts: the text a code past the end shows
};

// The texts of codes 0, 1, ...; a code past the end shows the last one, or text `past`.
template <int N>
constexpr RowValue texts(const char* const (&t)[N], int past = N - 1) {
    return {Show::texts, nullptr, t, N, past};
}
// The code in a format of the row's own.
constexpr RowValue number(const char* format) {
    return {Show::number, format};
}
constexpr RowValue tenths(const char* format) {
    return {Show::tenths, format};
}
inline constexpr RowValue MEGAHERTZ{Show::megahertz};
inline constexpr RowValue HALF_MINUTES{Show::half_minutes};
inline constexpr RowValue SECONDS{Show::seconds};

// ---------------------------------------------------------------- how a key changes it
enum class Rule {
    toggle,      // Space or Enter: v = (v + 1) AND 1
    wrap,        // Space or Enter: v + 1, or v - 1 with Shift, AND n
    bounded,     // Space or Enter: v + 1 past n becomes 0; with Shift v - 1 past n becomes n
    conv_cycle,  // Space or Enter: 1 -> 2 -> 3 -> 1 (0 -> 2); with Shift the other way (0 -> 3)
    digits,      // a digit or Enter opens the whole-number field of n places; up to `bound`
    tenths,      // a digit or Enter opens the rated power's "ddd.d" field
    frequency,   // a digit, "." or Enter opens the frequency field; the value on the raster
    range_low,   // a frequency, the lower end of a range whose higher end is the next row
    range_high,  // a frequency, the higher end of a range whose lower end is the row before
};

struct RowEdit {
    Rule rule;
    int n = 0;
    long bound = 0;
};

inline constexpr RowEdit TOGGLE{Rule::toggle};
inline constexpr RowEdit CONV_CYCLE{Rule::conv_cycle};
inline constexpr RowEdit TENTHS_FIELD{Rule::tenths};
inline constexpr RowEdit FREQUENCY{Rule::frequency};
inline constexpr RowEdit RANGE_LOW{Rule::range_low};
inline constexpr RowEdit RANGE_HIGH{Rule::range_high};
constexpr RowEdit wrap(int mask) {
    return {Rule::wrap, mask};
}
constexpr RowEdit bounded(int bound) {
    return {Rule::bounded, bound};
}
constexpr RowEdit digits(int width, long bound) {
    return {Rule::digits, width, bound};
}

// ---------------------------------------------------------------- a row
struct DataRow {
    const char* name;  // the row's item: dsp_<name> draws it and edit_<name> edits it
    const char* label;
    RowGlobal global;
    RowValue value;
    RowEdit edit;
    uint8_t qtsw = 0;  // 1: the row does not exist on the first model variant
};

// Draws the row at (x, y) in the current attribute: a blank, the label in `label_width`
// columns, then the nine columns of the value, or dashes when the row is `lacking`.
void draw_data_row(const DataRow& row, int x, int y, int label_width, bool lacking);
// Answers a key on the row drawn at (x, y); keys the row does not use do nothing. Returns true
// when a new value was stored.
bool edit_data_row(const DataRow& row, uint16_t key, int x, int y, int label_width);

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
