// SPDX-License-Identifier: GPL-3.0-or-later
// The digit field: every numeric entry of the editor as its set of parameters, run through the
// one field with their edge cases.
#include "ibmpcsys/digit_field.h"

#include <string>

#include "cedit/column_editors.h"
#include "common/data_rows.h"
#include "support/screen_fixture.h"

namespace {

constexpr int X = 10, Y = 12;

class DigitFields : public ScreenTest {
protected:
    // Opens the field with the first key of `keys` and types the rest ("\r" Enter, "\b"
    // Backspace, "\x1b" Esc, "~" F4).
    bool run(const DigitField& f, const std::string& keys, DigitEntry& e) {
        for (char c : keys.substr(1)) type(c == '~' ? key::F4 : platform::key_for_char(c));
        e = open_digits(f, platform::key_for_char(keys[0]));
        return edit_digits(f, X, Y, e);
    }
};

TEST_F(DigitFields, EdgeCasesOfEveryField) {
    const DigitField stopping = {.width = 3, .when_full = WhenFull::stop};
    const struct {
        const char* name;
        DigitField field;
        const char* keys;
        bool accepted;
        const char* text;  // the places when the field ended
        long number;       // the places read as a number (accepted fields)
    } cases[] = {
        // ddd.dddd: the untyped decimals become zeros; digits scroll in from the right
        {"frequency", FREQ_FIELD, "4385125\r", true, "438.5125", 4385125},
        {"frequency", FREQ_FIELD, "438\r", true, "438.0000", 4380000},
        {"frequency", FREQ_FIELD, "123456789\r", true, "345.6789", 3456789},
        {"frequency", FREQ_FIELD, "4385\b\b\b\r", true, "400.0000", 4000000},  // over the point
        {"frequency", FREQ_FIELD, "4\b\b", false, "   .    ", 0},  // empties, then cancels
        {"frequency", FREQ_FIELD, "\r\r", false, "   .    ", 0},   // Enter on nothing typed
        {"frequency", FREQ_FIELD, "43\x1b", false, "43 .    ", 0},
        {"frequency", FREQ_FIELD, "43~", false, "43 .    ", 0},
        // ddd.d: a blank types like a digit; Enter on nothing typed still fills
        {"tone", TONE_FIELD, "0885\r", true, "088.5", 885},
        {"tone", TONE_FIELD, "123\r", true, "123.0", 1230},
        {"tone", TONE_FIELD, "1\b\r", true, "000.0", 0},
        {"tone", TONE_FIELD, "1 5\r", true, "1 5.0", 1},
        {"tone", TONE_FIELD, "12345\r", true, "234.5", 2345},
        {"tone", TONE_FIELD, "1\b\b", false, "   . ", 0},
        // ddd squelch code
        {"squelch code", SQL_CODE_FIELD, "5\r", true, "500", 500},
        {"squelch code", SQL_CODE_FIELD, "005\r", true, "005", 5},
        {"squelch code", SQL_CODE_FIELD, "1234\r", true, "234", 234},
        {"squelch code", SQL_CODE_FIELD, "1\b\r", false, "   ", 0},
        {"squelch code", SQL_CODE_FIELD, "12~", false, "12 ", 0},
        // whole numbers of the factory and alignment rows: the untyped places stay blank
        {"model number", numeric_digits(5), "123456\r", true, "23456", 23456},
        {"model number", numeric_digits(5), "7\r", true, "7    ", 7},
        {"serial number", numeric_digits(6), "\r\r", true, "      ", 0},
        {"serial number", numeric_digits(6), "\r42\r", true, "42    ", 42},
        {"serial number", numeric_digits(6), "\r\b", false, "      ", 0},
        {"alignment byte", numeric_digits(3), "4567\r", true, "567", 567},
        {"alignment byte", numeric_digits(3), "45\x1b", false, "45 ", 0},
        // ddd.d rated power: the places fill from the left
        {"rated power", RATED_POWER_FIELD, "0050\r", true, "005.0", 50},
        {"rated power", RATED_POWER_FIELD, "5\r", true, "500.0", 5000},
        {"rated power", RATED_POWER_FIELD, "\r 5\r", true, " 50.0", 500},
        {"rated power", RATED_POWER_FIELD, "12345\r", true, "234.5", 2345},
        {"rated power", RATED_POWER_FIELD, "\r\r", false, "   . ", 0},
        // a field that stops when full keeps the first digits
        {"stopping", stopping, "1234\r", true, "123", 123},
    };
    for (const auto& c : cases) {
        DigitEntry e;
        EXPECT_EQ(run(c.field, c.keys, e), c.accepted) << c.name << " " << c.keys;
        EXPECT_EQ(std::string(e.text), c.text) << c.name << " " << c.keys;
        if (c.accepted) {
            EXPECT_EQ(digits_number(c.field, e), c.number) << c.name << " " << c.keys;
        }
        EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_HIDDEN) << c.name << " " << c.keys;
    }
}

TEST_F(DigitFields, ShowsThePlacesWithTheCursorOnTheNextOne) {
    con::gotoxy(X, Y);
    con::cputs("xxxxxxxx");
    DigitEntry e;
    type_text("12");
    try {
        run(SQL_CODE_FIELD, "9", e);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    // The squelch field clears the cell's fourth column too.
    EXPECT_ROW(Y, X, "912 xxxx");
    EXPECT_EQ(con::wherex(), X + 2) << "a full field keeps the cursor on its last place";
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_UNDERLINE);
    EXPECT_EQ(attr(X, Y), 0x07);
    EXPECT_EQ(attr(X + 3, Y), 0x07);

    con::screen() = {};
    type_text("4");
    try {
        run(FREQ_FIELD, "3", e);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(Y, X, "34 .    ");
    EXPECT_EQ(con::wherex(), X + 2);
    type_text("8");
    try {
        edit_digits(FREQ_FIELD, X, Y, e);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(con::wherex(), X + 4) << "the cursor jumps the point";
}

TEST_F(DigitFields, OtherKeysGoToTheFieldsOwnHandler) {
    int seen = 0;
    type_text("a.\r");
    DigitEntry e = open_digits(SQL_CODE_FIELD, platform::key_for_char('1'));
    EXPECT_TRUE(edit_digits(SQL_CODE_FIELD, X, Y, e, [&](DigitEntry& d, uint16_t k) {
        ++seen;
        if ((k & 0xFF) == '.') d.text[d.at++] = '7';
    }));
    EXPECT_EQ(seen, 2);
    EXPECT_STREQ(e.text, "170");
}

}  // namespace
