// SPDX-License-Identifier: GPL-3.0-or-later
// The factory data screen: its rows, entry fields, cursor and the band-3 follow-up on the
// channel screen.
#include "common/factory.h"

#include "cedit/cedit.h"
#include "support/screen_fixture.h"

namespace {

class Factory : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        EXTEND = 1;
        init_chdata();
    }
    // Types `text` (Enter is "\r", Backspace "\b") and other keys, then runs the screen until
    // the script is used up, leaving it open to be looked at.
    void keys(const std::string& text) { type_text(text); }
    void run() {
        try {
            edit_fact_data();
        } catch (const platform::ScriptExhausted&) {
            return;
        }
        ADD_FAILURE() << "the screen closed";
    }
    // The value field of factory row y (x 63) and alignment row y (x 30).
    static std::string fact_value(int y) { return con::row_text(y, 63, 71); }
    static std::string alig_value(int y) { return con::row_text(y, 30, 38); }
    // The line of the highlighted row in the column starting at x.
    static int cursor_line(int x) {
        for (int y = 5; y <= 22; ++y)
            if (con::cell_at(x, y).attr == 0x07) return y;
        return -1;
    }
};

TEST_F(Factory, ScreenLayoutUhf) {
    run();
    EXPECT_ROW(4, 11, " Edit factory data ");
    EXPECT_EQ(con::cell_at(40, 4).ch, 0xC2);
    EXPECT_EQ(con::cell_at(40, 12).ch, 0xB3);
    EXPECT_EQ(con::cell_at(40, 23).ch, 0xC1);
    EXPECT_ROW(5, 42, " Model No.:          00000    ");
    EXPECT_ROW(11, 42, " Freq. range1 mine:  430.0000 ");
    EXPECT_ROW(18, 42, " Reset Freq.:        433.0000 ");
    EXPECT_ROW(21, 42, " IF:                 021.7000 ");
    EXPECT_ROW(22, 42, " Heterodyne:         Lower    ");
    EXPECT_ROW(5, 10, " Ref Freq:          000      ");
    EXPECT_ROW(22, 10, " VCO shift:         0140MHz  ");
    EXPECT_ROW(25, 21, " F2/Write All Data ");
    EXPECT_EQ(cursor_line(42), 5) << "the cursor starts on Model No.";

    // Every row at its start-up value, label and value field to the character.
    const std::pair<int, const char*> factory_rows[] = {
        {5, " Model No.:          00000    "},  {6, " Version:            00       "},
        {7, " Serial No.:         000000   "},  {8, " Production date:    000000   "},
        {9, " Rated TX power:     000.0    "},  {10, "                              "},
        {11, " Freq. range1 mine:  430.0000 "}, {12, " Freq. range1 max:   440.0000 "},
        {13, " Freq. range2 mine:  420.0000 "}, {14, " Freq. range2 max:   480.0000 "},
        {15, " Freq. range3 mine:  400.0000 "}, {16, " Freq. range3 max:   512.0000 "},
        {17, "                              "}, {18, " Reset Freq.:        433.0000 "},
        {19, "                              "}, {20, " Alignment mode:     Off      "},
        {21, " IF:                 021.7000 "}, {22, " Heterodyne:         Lower    "},
    };
    for (auto& [y, text] : factory_rows) EXPECT_ROW(y, 42, text);
    const char* const alignment_rows[] = {
        " Ref Freq:          000      ", " TX Power H:        000      ",
        " TX Power L:        000      ", " Volume:            000      ",
        " Squelch:           000      ", " S Meter 1:         000      ",
        " S Meter F:         000      ", " Max Sens H:        000      ",
        " Max Sens M:        000      ", " Max Sens L:        000      ",
        " Adjust Freq H:     000      ", " Adjust Freq M:     000      ",
        " Adjust Freq L:     000      ", " Auto alignment:    Off      ",
        " Manual alignment:  Off      ", " Deviation select:  5.0KHz   ",
        " Deviation adjust:  L        ", " VCO shift:         0140MHz  ",
    };
    for (int i = 0; i < 18; ++i) EXPECT_ROW(5 + i, 10, alignment_rows[i]);
}

TEST_F(Factory, EscAndF4GiveTheScreenBack) {
    for (uint16_t k : {key::ESC, key::F4}) {
        con::screen() = {};
        for (int y = 1; y <= 24; ++y) {
            con::gotoxy(1, y);
            for (int x = 1; x <= 80; ++x) con::putch('a' + (x + y) % 26);
        }
        std::vector<std::string> before;
        for (int y = 1; y <= 24; ++y) before.push_back(row(y));
        type(k);
        edit_fact_data();
        for (int y = 1; y <= 24; ++y) EXPECT_EQ(row(y), before[y - 1]) << y;
    }
}

TEST_F(Factory, VhfHasNoResetFrequency) {
    use_family(VHF_PROFILE);
    EXTEND = 1;
    run();
    EXPECT_ROW(11, 42, " Freq. range1 mine:  144.0000 ");
    EXPECT_ROW(12, 42, " Freq. range1 max:   146.0000 ");
    EXPECT_ROW(13, 42, "                              ");
    EXPECT_ROW(14, 42, " Freq. range2 mine:  144.0000 ");
    EXPECT_ROW(15, 42, " Freq. range2 max:   148.0000 ");
    EXPECT_ROW(16, 42, "                              ");
    EXPECT_ROW(17, 42, " Freq. range3 mine:  130.0000 ");
    EXPECT_ROW(18, 42, " Freq. range3 max:   174.0000 ");
    EXPECT_ROW(19, 42, "                              ");
    EXPECT_EQ(dump().find("Reset Freq."), std::string::npos);
}

TEST_F(Factory, NumericFields) {
    struct {
        int downs;
        const char* keys;
        const char* shown;
    } cases[] = {
        {0, "99999\r", "00000    "},  // above 32767: the old value stays
        {0, "32767\r", "32767    "},
        {0, "7\r", "00007    "},
        {2, "\r\r", "000000   "},  // Serial No.: an all-blank field stores nothing
        {2, "\r42\r", "000042   "},
        {2, "\r\b", "000000   "},    // Backspace first leaves the field
        {4, "0050\r", "005.0    "},  // rated power fills from the left
        {4, "5\r", "500.0    "},
        {4, "12345\r", "234.5    "},  // full: the digits move on past the point
        {4, "123\b\r", "120.0    "},  // Backspace steps back over the point
        {4, "\r\r", "000.0    "},     // Enter on an empty field closes it
        {0, "12\x1b", "00000    "},   // Esc leaves the field
        {1, "123\r", "23       "},    // Version: two places, the last two digits kept
    };
    for (auto& c : cases) {
        reset_editor_globals();
        EXTEND = 1;
        for (int i = 0; i < c.downs; ++i) type(key::DOWN);
        keys(c.keys);
        run();
        EXPECT_EQ(fact_value(5 + c.downs), c.shown) << c.keys;
        EXPECT_ROW(25, 21, " F2/Write All Data ");  // the field's own bar is replaced again
    }
}

TEST_F(Factory, FieldCursorAndLook) {
    keys("1");
    run();
    EXPECT_EQ(con::wherex(), 64);
    EXPECT_EQ(con::wherey(), 5);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_UNDERLINE);
    EXPECT_EQ(attr(63, 5), 0x07);
    EXPECT_ROW(25, 21, " F2/               ") << "the field shows its own bar";
    keys("12345");
    run();
    EXPECT_EQ(con::wherex(), 67) << "a full field keeps the cursor on its last place";

    auto to_rated_power = [&] {
        for (int i = 0; i < 4; ++i) type(key::DOWN);
    };
    to_rated_power();
    keys("12");
    run();
    EXPECT_EQ(fact_value(9), "12 .     ");
    EXPECT_EQ(con::wherex(), 65);
    to_rated_power();
    keys("123");
    run();
    EXPECT_EQ(con::wherex(), 67) << "the cursor jumps over the point";
}

TEST_F(Factory, SixDigitsKeepTheLastFive) {
    keys("123456");
    run();
    EXPECT_EQ(fact_value(5).substr(0, 5), "23456");
}

TEST_F(Factory, RangeStaysInOrder) {
    for (int i = 0; i < 5; ++i) type(key::DOWN);  // Freq. range1 mine
    keys("440\r");
    run();
    EXPECT_EQ(FQ1RANL, 440000000);
    EXPECT_EQ(FQ1RANH, 440000000);
    reset_editor_globals();
    EXTEND = 1;
    for (int i = 0; i < 5; ++i) type(key::DOWN);
    keys("450\r");
    run();
    EXPECT_EQ(FQ1RANL, 440000000);
    EXPECT_EQ(FQ1RANH, 450000000);
    EXPECT_EQ(fact_value(11), "440.0000 ");
    EXPECT_EQ(fact_value(12), "450.0000 ");

    // A max row below its mine row: the row above is drawn again too.
    reset_editor_globals();
    EXTEND = 1;
    for (int i = 0; i < 6; ++i) type(key::DOWN);  // Freq. range1 max
    keys("420\r");
    run();
    EXPECT_EQ(FQ1RANL, 420000000);
    EXPECT_EQ(FQ1RANH, 430000000);
    EXPECT_EQ(fact_value(11), "420.0000 ");
    EXPECT_EQ(attr(63, 11), 0x70);
    EXPECT_EQ(fact_value(12), "430.0000 ");
}

TEST_F(Factory, FrequencyCeiling) {
    type(key::UP);
    type(key::UP);  // IF
    keys("9999999\r");
    run();
    EXPECT_EQ(IFFREQ, 999995000);
}

TEST_F(Factory, CursorMoves) {
    type(key::UP);
    run();
    EXPECT_EQ(cursor_line(42), 22) << "Up from Model No. goes to Heterodyne";

    for (int i = 0; i < 5; ++i) type(key::DOWN);
    run();
    EXPECT_EQ(cursor_line(42), 11) << "Down from Rated TX power skips the empty line";

    type(key::DOWN);
    type(key::RIGHT);  // without Shift: stays
    type(key::LEFT);
    run();
    EXPECT_EQ(cursor_line(42), 6);
    EXPECT_EQ(cursor_line(10), -1);

    type(key::RIGHT, true);  // Shift: to the alignment column, entry 0
    type(key::DOWN);
    type(key::DOWN);
    type(key::LEFT);        // back to the factory column, where it was
    type(key::LEFT, true);  // and to the alignment entry it left
    run();
    EXPECT_EQ(cursor_line(10), 7);
    EXPECT_EQ(cursor_line(42), -1);
}

TEST_F(Factory, VhfDownCrossesTheEmptyLineBetweenRanges) {
    use_family(VHF_PROFILE);
    EXTEND = 1;
    for (int i = 0; i < 7; ++i) type(key::DOWN);  // to range1 max, then on
    run();
    EXPECT_EQ(cursor_line(42), 14);
}

TEST_F(Factory, AlignmentRows) {
    struct {
        int downs;
        const char* keys;
        const char* shown;
    } cases[] = {
        {3, "4567\r", "000      "},  // 567 is above 255: the old value stays
        {3, "\r9\r", "009      "},  {3, "255\r", "255      "}, {17, "\r150\r", "0150MHz  "},
        {15, " ", "2.5KHz   "},     {16, "   ", "L        "},  {13, "\r", "On       "},
    };
    for (auto& c : cases) {
        reset_editor_globals();
        EXTEND = 1;
        type(key::RIGHT, true);
        for (int i = 0; i < c.downs; ++i) type(key::DOWN);
        keys(c.keys);
        run();
        EXPECT_EQ(alig_value(5 + c.downs), c.shown) << c.keys;
    }
}

TEST_F(Factory, DeviationAdjustSteps) {
    auto to_deviation_adjust = [&] {
        type(key::RIGHT, true);
        for (int i = 0; i < 16; ++i) type(key::DOWN);
    };
    to_deviation_adjust();
    type(key::SPACE);
    run();
    EXPECT_EQ(alig_value(21), "M        ");
    to_deviation_adjust();
    type(key::SPACE);
    type(key::SPACE);        // M -> H -> L
    type(key::SPACE, true);  // Shift: back to H
    run();
    EXPECT_EQ(alig_value(21), "H        ");
    DEVIAJD = 3;  // only an image brings it; shown as L
    to_deviation_adjust();
    type(key::SPACE);
    run();
    EXPECT_EQ(DEVIAJD, 0);
}

TEST_F(Factory, NarrowingBandThreeMovesChannelsOnTheChannelScreen) {
    CHDATA[0].rxfq = CHDATA[0].txfq = 445000000;
    CHDATA[1].delete_ = 0;
    CHDATA[1].rxfq = 435000000;
    CHDATA[1].txfq = 445000000;
    start_box();
    dsp_com_data();
    dsp_chall(0);
    type(key::F8);
    for (int i = 0; i < 9; ++i) type(key::DOWN);  // Freq. range3 mine (line 15)
    keys("430\r");
    type(key::DOWN);
    keys("440\r");
    type(key::ESC);
    try {
        for (;;) main_loop_pass();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(CHDATA[0].rxfq, 430000000);
    EXPECT_EQ(CHDATA[0].txfq, 430000000);
    EXPECT_EQ(CHDATA[1].rxfq, 435000000);
    EXPECT_EQ(CHDATA[1].txfq, 435000000);
    EXPECT_ROW(7, 6, "430.0000");
    EXPECT_ROW(8, 53, "435.0000");
    EXPECT_ROW(3, 2, "Range:430.0000-440.0000");
}

}  // namespace
