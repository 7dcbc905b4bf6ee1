// SPDX-License-Identifier: GPL-3.0-or-later
// The settings tables: every value of every setting is written in its nine columns, so that a
// row keeps its width on the screens and in the printout whatever code an image brings.
#include <gtest/gtest.h>

#include "radio/family.h"
#include "radio/setting_tables.h"

namespace {

std::vector<long> values_of(const radio::Setting& s) {
    if (s.value.show == radio::Show::megahertz) return {0, 21'700'000, 433'000'000, 999'995'000};
    if (s.edit.rule == radio::Rule::digits || s.edit.rule == radio::Rule::tenths)
        return {0, 1, s.edit.bound ? s.edit.bound : 9999};
    std::vector<long> all;
    for (long v = 0; v < 256; ++v) all.push_back(v);  // an 8-bit code, whatever the image says
    return all;
}

void expect_nine_columns(const radio::Setting& s) {
    for (long v : values_of(s))
        EXPECT_EQ(radio::value_text(s, v).size(), 9u) << s.label << " " << v;
}

TEST(Settings, EveryValueTakesNineColumns) {
    for (const radio::OptionSetting& o : radio::OPTION_SETTINGS) expect_nine_columns(o.setting);
    for (const radio::FactorySetting& f : radio::FACTORY_SETTINGS) expect_nine_columns(f.setting);
    for (const radio::Setting& a : radio::ALIGNMENT_SETTINGS) expect_nine_columns(a);
}

// A field reads and writes its own value of the record, and only that.
TEST(Settings, AFieldIsItsValueInTheRecord) {
    radio::RadioData r = radio::initial_data(radio::Family::uhf);
    const radio::RadioData before = r;
    const radio::Setting& step = *radio::option_in_cell(15);
    const radio::Setting& serial = radio::FACTORY_SETTINGS[2].setting;
    const radio::Setting& vco = radio::ALIGNMENT_SETTINGS[17];
    step.field.set(r, 2);
    serial.field.set(r, 123456);
    vco.field.set(r, 9876);
    EXPECT_EQ(r.options.TUSTEP, 2);
    EXPECT_EQ(r.factory.SERINO, 123456);
    EXPECT_EQ(r.alignment.VCOSFT, 9876);
    EXPECT_EQ(step.field.get(r), 2);
    EXPECT_EQ(serial.field.get(r), 123456);
    EXPECT_EQ(vco.field.get(r), 9876);
    r.options.TUSTEP = before.options.TUSTEP;
    r.factory.SERINO = before.factory.SERINO;
    r.alignment.VCOSFT = before.alignment.VCOSFT;
    EXPECT_EQ(r, before);
    EXPECT_EQ(radio::value_text(step, 2), "12.5KHz  ");
    EXPECT_EQ(radio::value_text(serial, 42), "000042   ");
    EXPECT_EQ(radio::label_name(step), "Tuning step");
}

}  // namespace
