// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the option, factory and alignment data as one table each: a setting names
// its value in the record, its label, how its value is written and how a key steps it. The
// editors' screens draw and change every setting through these tables, and the printout and
// the command line take a setting's text from here, so that each is written in one place.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "radio/model.h"
#include "radio/records.h"

namespace radio {

// ---------------------------------------------------------------- the value in the record
// An 8-bit, 16-bit or 32-bit value of the record's option, factory or alignment data, read and
// written as a long.
class Field {
public:
    template <typename Part, typename T>
    constexpr Field(T Part::*member) : member_(member) {}
    long get(const RadioData& r) const;
    void set(RadioData& r, long v) const;

private:
    std::variant<uint8_t OptionData::*, uint8_t FactoryData::*, uint16_t FactoryData::*,
                 int32_t FactoryData::*, uint8_t AlignmentData::*, uint16_t AlignmentData::*>
        member_;
};

// ---------------------------------------------------------------- how the value is written
// Every value takes nine columns.
enum class Show {
    texts,         // the code's text of a table, "%-9.9s"
    number,        // the code in a format of its own
    tenths,        // v / 10 and v % 10 in a format ("%03d.%01d    ")
    megahertz,     // a frequency in Hz as "%03d.%04d "
    half_minutes,  // code n is n x 30 s, "%dm%02dsec"; 0 is "Off"
    seconds,       // code n is n s, "%dsec"; 0 is "Off"
};

struct ValueFormat {
    Show show;
    const char* format = nullptr;        // number, tenths
    const char* const* texts = nullptr;  // texts: the text of each code
    int count = 0;                       // texts: how many there are
    int past = 0;                        // texts: the text a code past the end shows
};

// The texts of codes 0, 1, ...; a code past the end shows the last one, or text `past`.
template <int N>
constexpr ValueFormat texts(const char* const (&t)[N], int past = N - 1) {
    return {Show::texts, nullptr, t, N, past};
}
// The code in a format of the setting's own.
constexpr ValueFormat number(const char* format) {
    return {Show::number, format};
}
constexpr ValueFormat tenths(const char* format) {
    return {Show::tenths, format};
}
inline constexpr ValueFormat MEGAHERTZ{Show::megahertz};
inline constexpr ValueFormat HALF_MINUTES{Show::half_minutes};
inline constexpr ValueFormat SECONDS{Show::seconds};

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

struct EditRule {
    Rule rule;
    int n = 0;
    long bound = 0;
};

inline constexpr EditRule TOGGLE{Rule::toggle};
inline constexpr EditRule CONV_CYCLE{Rule::conv_cycle};
inline constexpr EditRule TENTHS_FIELD{Rule::tenths};
inline constexpr EditRule FREQUENCY{Rule::frequency};
inline constexpr EditRule RANGE_LOW{Rule::range_low};
inline constexpr EditRule RANGE_HIGH{Rule::range_high};
constexpr EditRule wrap(int mask) {
    return {Rule::wrap, mask};
}
constexpr EditRule bounded(int bound) {
    return {Rule::bounded, bound};
}
constexpr EditRule digits(int width, long bound) {
    return {Rule::digits, width, bound};
}

// ---------------------------------------------------------------- a setting
struct Setting {
    const char* name;  // the setting's item: its row is drawn by dsp_<name>, edited by edit_<name>
    const char* label;
    Field field;
    ValueFormat value;
    EditRule edit;
    uint8_t qtsw = 0;  // 1: the first model variant does not have it
};

// The first variant lacks the settings marked so.
constexpr bool lacks(const Setting& s, const Model& model) {
    return s.qtsw == 1 && model.first_variant;
}

// The nine columns of the value `v` of the setting.
std::string value_text(const Setting& s, long v);
// The nine columns of its value in the record.
std::string value_text(const Setting& s, const RadioData& r);
// The nine columns its row shows for the value: the value's, or dashes where the model lacks
// the setting.
std::string shown_value(const Setting& s, const RadioData& r, const Model& model);
// The setting's row as its screen draws it: a blank, the label in `label_width` columns, then
// the nine columns of the value, or of dashes where the model lacks the setting.
std::string setting_row(const Setting& s, const RadioData& r, const Model& model, int label_width);
// The label without its colon: the name the command line gives the setting.
std::string label_name(const Setting& s);

// ---------------------------------------------------------------- the option settings
// The option screen is a grid of two columns of sixteen lines: cell 2k the left and 2k + 1
// the right cell of line OPTION_FIRST_LINE + k; a cell with no setting is empty.
constexpr int OPTION_CELLS = 32;
constexpr int OPTION_LEFT_X = 10;
constexpr int OPTION_RIGHT_X = 42;
constexpr int OPTION_FIRST_LINE = 8;
constexpr int OPTION_LABEL_WIDTH = 20;
// The box of the option screen and of the option page of the printout, and the column of its
// title on the top edge.
constexpr int OPTION_BOX_LEFT = 8, OPTION_BOX_TOP = 7, OPTION_BOX_RIGHT = 73,
              OPTION_BOX_BOTTOM = 21;
constexpr int OPTION_TITLE_X = 11;

struct OptionSetting {
    int cell;
    Setting setting;
};

// ---------------------------------------------------------------- the factory settings
// The factory screen's right column: entry e on line 5 + e, each family with its own entries
// (-1: the family has no such setting). The max entry of a range follows its mine entry.
constexpr int FACTORY_ENTRIES = 18;
constexpr int FACTORY_LABEL_WIDTH = 20;
struct FactorySetting {
    int uhf_entry;
    int vhf_entry;
    Setting setting;
    constexpr int entry(Family f) const { return f == Family::uhf ? uhf_entry : vhf_entry; }
};

// ---------------------------------------------------------------- the alignment settings
// The factory screen's left column, entry e on line 5 + e.
constexpr int ALIGNMENT_ENTRIES = 18;
constexpr int ALIGNMENT_LABEL_WIDTH = 19;

// The tables themselves: radio/setting_tables.h.

}  // namespace radio
