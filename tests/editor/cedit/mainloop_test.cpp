// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "cedit/cedit.h"
#include "support/screen_fixture.h"

namespace {

// The channel screen as the start-up leaves it, every memory channel in use at its own
// frequency (row j at 430 MHz + j * 25 kHz), so that each screen row tells which row it shows.
class MainLoop : public ScreenTest {
protected:
    // init_chdata comes first because the loop below overrides what it set up for rows 0 to 39.
    // CAL and VFO, rows 40 and 41, keep their start-up contents.
    void SetUp() override {
        ScreenTest::SetUp();
        std::snprintf(TOP_TITLE, sizeof TOP_TITLE, "%s", "QT-741 CH Data Editor");
        EDITNAME = "noname.741";
        init_chdata();
        for (int j = 0; j < 40; ++j) {
            CHDATA[j].delete_ = 0;
            CHDATA[j].rxfq = CHDATA[j].txfq = freq_of(j);
        }
        draw_screen();
    }
    // In Hz, while the screen shows MHz with four decimals: row 18 is 430450000 and appears as
    // 430.4500.
    static int32_t freq_of(int j) { return 430000000 + j * 25000; }
    // Sets CURSOR back to zero so that it agrees with the table painted from row 0. Tests also
    // call it halfway, to get the plain channel screen back after a help window or menu was left
    // open.
    static void draw_screen() {
        start_box();
        CURSOR = {};
        dsp_funckey(nor_func_str);
        dsp_com_data();
        edit_title();
        dsp_chall(0);
    }
    // Runs the loop until the script is used up.
    void run() { EXPECT_THROW(main_loop(), platform::ScriptExhausted); }
    void run_keys(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) type(k);
        run();
    }
    // cmdy counts lines inside the window and cmdo is the table row on its first line, so the row
    // under the cursor is cmdo + cmdy. At the far end that is 25 + 16 = 41, the VFO.
    void expect_cursor(int cmdx, int cmdy, int cmdo) {
        EXPECT_EQ(CURSOR.cmdx, cmdx);
        EXPECT_EQ(CURSOR.cmdy, cmdy);
        EXPECT_EQ(CURSOR.cmdo, cmdo);
        // The loop waits with the cursor cell painted in reverse.
        EXPECT_EQ(attr(CH_COLUMN_X[cmdx], cmdy + CH_FIRST_LINE), 0x70) << dump();
    }
    // Lines 7..23 show the rows cmdo..cmdo+16 exactly as a full repaint draws them.
    void expect_table_shows(int cmdo) {
        // The lines have to be copied before dsp_chall paints over them. The dump is taken early
        // for the same reason: a failure then prints the screen the keys produced, not the
        // repaint.
        std::string shown[CH_ROWS];
        for (int y = 0; y < CH_ROWS; ++y) shown[y] = row(y + CH_FIRST_LINE);
        std::string screen = dump();
        dsp_chall(cmdo);
        for (int y = 0; y < CH_ROWS; ++y)
            EXPECT_EQ(shown[y], row(y + CH_FIRST_LINE)) << "line " << y + 7 << "\n" << screen;
    }
    static std::string bar() {
        std::string s;
        for (const char* label : nor_func_str) s += std::string(" ") + label + " ";
        return s;
    }
};

// The table has 42 rows and the window 17 lines, so the top row never needs to pass 25. Up at row
// 0 and Down at row 41 must change neither the cursor nor the table.
TEST_F(MainLoop, UpAndDownStopAtTheEnds) {
    run_keys({key::UP});
    expect_cursor(0, 0, 0);
    expect_table_shows(0);
    CURSOR = {0, 16, 25};
    dsp_chall(25);
    run_keys({key::DOWN});
    expect_cursor(0, 16, 25);
    expect_table_shows(25);
}

// Sixteen Downs bring the cursor to the bottom line without moving the table. The next two scroll
// it, so the top row becomes 2 and the bottom line shows row 2 + 16 = 18.
TEST_F(MainLoop, DownPastTheLastRowScrollsByOneLine) {
    for (int i = 0; i < 16; ++i) type(key::DOWN);
    run_keys({key::DOWN, key::DOWN});
    expect_cursor(0, 16, 2);
    EXPECT_ROW(7, 1, " 02  430.0500");
    EXPECT_ROW(23, 1, " 18  430.4500");
    expect_table_shows(2);
}

TEST_F(MainLoop, UpOnTheFirstRowScrollsBack) {
    CURSOR = {3, 0, 12};
    dsp_chall(12);
    run_keys({key::UP, key::UP});
    expect_cursor(3, 0, 10);
    EXPECT_ROW(7, 1, " 10  430.2500");
    expect_table_shows(10);
}

// A page is ten rows, fewer than the window shows, and the top row is held between 0 and 25. Going
// down gives 0, 10, 20, 25, and going up gives 25, 15, 5, 0.
TEST_F(MainLoop, PagingKeepsTheCursorRow) {
    CURSOR = {5, 7, 0};
    run_keys({key::PGDN, key::PGDN});
    expect_cursor(5, 7, 20);
    expect_table_shows(20);
    run_keys({key::PGDN});  // from top row 20: rows 25 to 41
    expect_cursor(5, 7, 25);
    EXPECT_ROW(23, 1, " V ");
    expect_table_shows(25);
    run_keys({key::PGDN});
    expect_cursor(5, 7, 25);
    run_keys({key::PGUP, key::PGUP});
    expect_cursor(5, 7, 5);
    run_keys({key::PGUP});
    expect_cursor(5, 7, 0);
    expect_table_shows(0);
}

// With QT740SW set, columns 3 and 11 are passed over: Right from 2 lands on 4, and Right from 10
// wraps to 0. Otherwise all twelve columns take part.
TEST_F(MainLoop, LeftAndRightWrapAndSkipTheColumnsOfTheFirstVariant) {
    struct {
        int first_variant, from;
        uint16_t key;
        int to;
    } cases[] = {
        {0, 11, key::RIGHT, 0}, {0, 0, key::LEFT, 11},  {0, 2, key::RIGHT, 3},
        {0, 4, key::LEFT, 3},   {1, 10, key::RIGHT, 0}, {1, 0, key::LEFT, 10},
        {1, 2, key::RIGHT, 4},  {1, 4, key::LEFT, 2},   {1, 5, key::RIGHT, 6},
    };
    for (const auto& c : cases) {
        QT740SW = static_cast<int16_t>(c.first_variant);
        CURSOR = {static_cast<int16_t>(c.from), 4, 0};
        run_keys({c.key});
        EXPECT_EQ(CURSOR.cmdx, c.to) << c.first_variant << " " << c.from;
        EXPECT_EQ(attr(CH_COLUMN_X[c.from], 11), c.from == c.to ? 0x70 : 0x07);
    }
}

TEST_F(MainLoop, KeysTypedDuringARedrawAreDropped) {
    type_ahead({{key::PGDN}, {key::DOWN}, {key::RIGHT}});
    run();
    expect_cursor(0, 0, 10);
}

TEST_F(MainLoop, LettersReachHelpAndTheMenusFromEveryColumn) {
    for (const char* letter : {"h", "H", "f", "F", "o", "O", "t", "T"}) {
        for (int cmdx = 0; cmdx < CH_COLUMNS; ++cmdx) {
            CURSOR = {static_cast<int16_t>(cmdx), 0, 0};
            dsp_funckey(nor_func_str);
            type_text(letter);
            run();
            // The help window or a menu waits for its key, with a label set of its own.
            EXPECT_NE(row(25), bar()) << letter << " in column " << cmdx << "\n" << dump();
            // A letter must not be taken as input by the column editor on its way to the menu.
            EXPECT_EQ(CHDATA[0].rxfq, freq_of(0));
            // run() ended by an exception with a window still open, so both keyboard and screen
            // need resetting before the next column.
            kbd::reset();
            draw_screen();
        }
    }
}

TEST_F(MainLoop, BarRedrawnExceptAfterTheCursorAndTableKeys) {
    auto scribble = [] {
        con::gotoxy(1, 25);
        con::cputs("scribble");
    };
    for (uint16_t k : {key::UP, key::DOWN, key::LEFT, key::RIGHT, key::PGUP, key::PGDN}) {
        scribble();
        run_keys({k});
        EXPECT_ROW(25, 1, "scribble");
    }
    type(key::HOME, true);
    type(key::INS, true);
    type(key::DEL, true);
    scribble();
    run();
    EXPECT_ROW(25, 1, "scribble");
    // These keys end with the main bar painted again, which wipes out the marker. Home belongs
    // here when typed without Shift.
    for (uint16_t k : {key::HOME, key::ENTER, key::F9, platform::key_for_char('x')}) {
        scribble();
        run_keys({k});
        EXPECT_EQ(row(25), bar());
    }
}

TEST_F(MainLoop, ShiftHomeSortsAndPutsTheCursorHome) {
    CHDATA[0].rxfq = 446000000;
    CHDATA[1].delete_ = 1;
    CHDATA[2].rxfq = 438500000;
    // Rows 2 and 3 share a frequency, so this flag is what tells them apart after the sort and
    // shows that equal rows keep their order.
    CHDATA[2].bclo = 1;
    CHDATA[3].rxfq = 438500000;
    CHDATA[4].prisw = 1;
    CHDATA[4].prich = 2;
    // Falls from 499.9600 in row 4 to 499.6100 in row 39, so the sort has to reverse these rows.
    for (int j = 4; j < 40; ++j) CHDATA[j].rxfq = 500000000 - j * 10000;
    dsp_chall(0);
    CURSOR = {4, 6, 7};
    dsp_chall(7);
    type(key::HOME);  // without Shift: nothing
    run();
    EXPECT_EQ(CHDATA[0].rxfq, 446000000);
    expect_cursor(4, 6, 7);
    type(key::HOME, true);
    run();
    expect_cursor(0, 0, 0);
    EXPECT_ROW(7, 1, " 00  438.5000");
    EXPECT_ROW(7, 30, "on ");  // former row 2 first
    EXPECT_ROW(8, 1, " 01  438.5000");
    EXPECT_ROW(9, 1, " 02  446.0000");
    EXPECT_ROW(10, 1, " 03  499.6100");  // former row 39, the lowest of the rest
    EXPECT_EQ(CHDATA[39].delete_, 1);
    // Stops at the pair 37 and 38, because row 39 now holds the unused channel, which goes last
    // whatever its frequency.
    for (int j = 0; j < 38; ++j) EXPECT_LE(CHDATA[j].rxfq, CHDATA[j + 1].rxfq) << j;
    // The priority reference followed former row 2 to row 0.
    int former4 = -1;
    for (int j = 0; j < 40; ++j)
        if (CHDATA[j].prisw) former4 = j;
    ASSERT_GE(former4, 0);
    EXPECT_EQ(CHDATA[former4].prich, 0);
    expect_table_shows(0);
}

TEST_F(MainLoop, ShiftInsCopiesTheRowUnderTheCursor) {
    CHDATA[0].prisw = 1;
    CHDATA[0].prich = 6;
    dsp_chall(0);
    CURSOR = {2, 3, 2};  // row 5
    dsp_chall(2);
    type(key::INS);  // without Shift: to the column editor, which ignores it
    type(key::INS, true);
    run();
    expect_cursor(2, 3, 2);
    EXPECT_EQ(CHDATA[5].rxfq, freq_of(5));
    EXPECT_EQ(CHDATA[6].rxfq, freq_of(5));
    // The rows below the copy move down by one, so former row 38 ends up in row 39 and the old row
    // 39 is lost. A priority reference to row 6 must become 7 to keep its channel.
    EXPECT_EQ(CHDATA[39].rxfq, freq_of(38));
    EXPECT_EQ(CHDATA[0].prich, 7);
    EXPECT_ROW(10, 1, " 05  430.1250");
    EXPECT_ROW(11, 1, " 06  430.1250");
    expect_table_shows(2);
    // Row 0 lies above a window that starts at row 2, so its priority cell can be read only after
    // a repaint from the top.
    dsp_chall(0);
    EXPECT_ROW(7, 47, "07 ");
}

TEST_F(MainLoop, ShiftDelRemovesTheRowUnderTheCursor) {
    CHDATA[10].prisw = 1;
    CHDATA[10].prich = 5;  // the deleted channel
    CHDATA[11].prisw = 1;
    CHDATA[11].prich = 20;
    CURSOR = {0, 5, 0};
    type(key::DEL, true);
    run();
    expect_cursor(0, 5, 0);
    EXPECT_EQ(CHDATA[5].rxfq, freq_of(6));
    EXPECT_EQ(CHDATA[39].delete_, 1);
    // Former row 10 is now row 9. Its priority channel was the deleted one, so priority is
    // switched off and the reference set to 41. Former row 11 pointed at row 20, which moved up to
    // 19.
    EXPECT_EQ(CHDATA[9].prisw, 0);
    EXPECT_EQ(CHDATA[9].prich, 41);
    EXPECT_EQ(CHDATA[10].prich, 19);
    EXPECT_ROW(12, 1, " 05  430.1500");
    EXPECT_ROW(16, 47, "off");
    EXPECT_ROW(17, 47, "19 ");
    expect_table_shows(0);
}

TEST_F(MainLoop, InsertAndDeleteLeaveCalAndVfoAndRow39Alone) {
    ChannelTables before = CHANNELS;
    for (int cmdy : {15, 16}) {  // CAL and VFO with top row 25
        CURSOR = {0, static_cast<int16_t>(cmdy), 25};
        type(key::INS, true);
        type(key::DEL, true);
        run();
    }
    CURSOR = {0, 14, 25};  // row 39
    dsp_chall(25);
    con::gotoxy(1, 21);
    con::cputs("stale");
    type(key::INS, true);
    run();
    EXPECT_ROW(21, 1, " 39  430.9750");  // redrawn
    for (int j = 0; j < CH_COUNT; ++j) {
        EXPECT_EQ(CHDATA[j].rxfq, before.CHDATA[j].rxfq) << j;
        EXPECT_EQ(CHDATA[j].delete_, before.CHDATA[j].delete_) << j;
    }
}

TEST_F(MainLoop, FactoryKeysOnlyInFactoryMode) {
    // Narrower band limits, as the factory editor may leave them.
    FQ3RANL = 430000000;
    // Row 20 is at exactly 430.5000 and row 30 at 430.7500. Once F8 works, row 20 stays because
    // the upper limit is included, while row 30 is put on the lower limit.
    FQ3RANH = 430500000;
    type(key::F8);
    run();
    EXPECT_EQ(CHDATA[30].rxfq, freq_of(30));
    EXPECT_ROW(3, 2, "Range:400.0000-512.0000");
    EXTEND = 1;
    type(key::F8);
    type(key::ESC);  // leave the factory screen as it is
    run();
    EXPECT_EQ(CHDATA[30].rxfq, 430000000);
    EXPECT_EQ(CHDATA[20].rxfq, freq_of(20));
    EXPECT_ROW(3, 2, "Range:430.0000-430.5000");
    EXPECT_ROW(4, 61, "[Factory Mode]");
    dsp_chall(25);
    EXPECT_ROW(12, 1, " 30  430.0000");
}

using MainLoopHelp = MainLoop;

TEST_F(MainLoopHelp, HelpOfTheColumnUnderTheCursor) {
    // Points the help lookup at the help texts in the source tree, so the test does not depend on
    // the directory it is started from.
    std::snprintf(CMDEXE_CD, sizeof CMDEXE_CD, "%s/help/", QTEDIT_SOURCE_DIR);
    CURSOR = {1, 0, 0};
    type_text("h");
    run();
    EXPECT_NE(dump().find("RX FREQ. - RECEIVE FREQUENCY"), std::string::npos) << dump();
    kbd::reset();
    draw_screen();
    CURSOR = {8, 0, 0};
    type(key::F1);
    run();
    EXPECT_NE(dump().find("TX FREQ."), std::string::npos) << dump();
}

}  // namespace
