// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/settings.h"

#include <cstdio>

#include "radio/setting_tables.h"
#include "radio/value_text.h"

namespace radio {

// ---------------------------------------------------------------- the value in the record
namespace {

// Moves a setting's value between a RadioData record and a long, and renders that long as the text
// a screen row shows. Field::get and Field::set visit the stored member pointer, and the part
// overloads pick the sub-record it belongs to by the type of a null pointer that is never
// dereferenced. A row is built in layers: setting_row pads the label and calls shown_value, which
// gives dashes or calls value_text, which reads through Field::get and formats by the setting's
// Show.
const OptionData& part(const RadioData& r, const OptionData*) {
    return r.options;
}
const FactoryData& part(const RadioData& r, const FactoryData*) {
    return r.factory;
}
const AlignmentData& part(const RadioData& r, const AlignmentData*) {
    return r.alignment;
}
template <typename Part>
Part& part(RadioData& r, const Part* p) {
    // The const is added only to select an overload above; r itself came in non-const, so casting
    // it away again is well defined.
    return const_cast<Part&>(part(static_cast<const RadioData&>(r), p));
}

}  // namespace

long Field::get(const RadioData& r) const {
    return std::visit(
        [&]<typename T, typename Part>(T Part::*m) {
            return static_cast<long>(part(r, static_cast<const Part*>(nullptr)).*m);
        },
        member_);
}

void Field::set(RadioData& r, long v) const {
    std::visit(
        [&]<typename T, typename Part>(T Part::*m) {
            // Narrows to the member's width without a range check: 256 stored in a uint8_t becomes
            // 0, so limits have to be applied before the call.
            part(r, static_cast<const Part*>(nullptr)).*m = static_cast<T>(v);
        },
        member_);
}

// ---------------------------------------------------------------- the texts
namespace {

// The value in the setting's own format: the conversion (d, u or ld) says the argument's type.
std::string formatted(const char* format, long v) {
    char text[32];
    // In "%06ld   " the scan passes %, 0 and 6 and stops at l, so v is passed as a long; an
    // argument of another type than the conversion names would be undefined behaviour.
    const char* c = format;
    while (*c && *c != 'd' && *c != 'u' && *c != 'l') ++c;
    if (*c == 'l')
        std::snprintf(text, sizeof text, format, v);
    else if (*c == 'u')
        std::snprintf(text, sizeof text, format, static_cast<unsigned>(v));
    else
        std::snprintf(text, sizeof text, format, static_cast<int>(v));
    return text;
}

// Nine columns: the text left-aligned, cut at nine.
std::string nine(const char* text) {
    char nine[16];
    std::snprintf(nine, sizeof nine, "%-9.9s", text);
    return nine;
}

}  // namespace

std::string value_text(const Setting& s, long v) {
    const ValueFormat& value = s.value;
    char text[32];
    switch (value.show) {
        case Show::number:
            return formatted(value.format, v);
        case Show::tenths:
            std::snprintf(text, sizeof text, value.format, static_cast<int>(v / 10),
                          static_cast<int>(v % 10));
            return text;
        case Show::megahertz:
            return megahertz(static_cast<int32_t>(v)) + " ";
        case Show::texts:
            // Negative codes take the `past` text too: with KL_FL, codes -1 and 7 both show entry
            // 3, "Error".
            return nine(value.texts[v >= 0 && v < value.count ? v : value.past]);
        case Show::half_minutes:  // the code of an 8-bit value
            if (v == 0) return nine(OFFON[0]);
            // Code 5 gives 5 / 2 = 2 and 5 % 2 * 30 = 30, "2m30sec"; the largest, 255, gives
            // "127m30sec", which just fills the nine columns.
            std::snprintf(text, sizeof text, "%dm%02dsec", static_cast<uint8_t>(v) / 2,
                          static_cast<uint8_t>(v) % 2 * 30);
            return nine(text);
        case Show::seconds:
            if (v == 0) return nine(OFFON[0]);
            std::snprintf(text, sizeof text, "%dsec", static_cast<uint8_t>(v));
            return nine(text);
    }
    return nine("");
}

std::string value_text(const Setting& s, const RadioData& r) {
    return value_text(s, s.field.get(r));
}

std::string shown_value(const Setting& s, const RadioData& r, const Model& model) {
    return lacks(s, model) ? nine("--------") : value_text(s, r);
}

std::string setting_row(const Setting& s, const RadioData& r, const Model& model, int label_width) {
    char label[64];
    // The width is both minimum and maximum, so a longer label is cut and the values stay aligned.
    std::snprintf(label, sizeof label, " %-*.*s", label_width, label_width, s.label);
    return label + shown_value(s, r, model);
}

std::string label_name(const Setting& s) {
    std::string label = s.label;
    // Without a colon, find gives npos and substr keeps the whole label.
    return label.substr(0, label.find(':'));
}

}  // namespace radio
