// SPDX-License-Identifier: GPL-3.0-or-later
// The console library: window, cursor, text output with wrapping and scrolling, the control
// characters, clearing and the block transfers of cells.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace {

class ConsoleLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        con::screen() = {};
        // A pattern outside every window, to see that nothing beyond the window is touched.
        for (int y = 1; y <= con::HEIGHT; ++y)
            for (int x = 1; x <= con::WIDTH; ++x)
                con::screen().cells[y - 1][x - 1] = {static_cast<uint8_t>('a' + (x + y) % 26),
                                                     0x07};
    }
    static char pattern(int x, int y) { return static_cast<char>('a' + (x + y) % 26); }
    static std::string row(int y, int x1, int x2) { return con::row_text(y, x1, x2); }
    static int attr(int x, int y) { return con::cell_at(x, y).attr; }
    static void expect_cursor(int x, int y) {
        EXPECT_EQ(con::wherex(), x);
        EXPECT_EQ(con::wherey(), y);
    }
};

TEST_F(ConsoleLibrary, TextWrapsAtTheWindowEdgeAndScrollsTheWindowOnly) {
    con::window(11, 5, 15, 7);  // 5 columns, 3 rows
    con::textattr(0x70);
    con::cputs("ABCDEFG");
    EXPECT_EQ(row(5, 11, 15), "ABCDE");
    EXPECT_EQ(row(6, 11, 12), "FG");
    expect_cursor(3, 2);
    con::cputs("HIJKLMNO");  // fills row 3 to its last cell: the window scrolls at once
    EXPECT_EQ(row(5, 11, 15), "FGHIJ");
    EXPECT_EQ(row(6, 11, 15), "KLMNO");
    EXPECT_EQ(row(7, 11, 15), "     ");
    EXPECT_EQ(attr(11, 7), 0x70);  // the new line in the current attribute
    expect_cursor(1, 3);
    for (int y = 4; y <= 8; ++y) {  // around the window: untouched
        EXPECT_EQ(con::cell_at(10, y).ch, pattern(10, y)) << y;
        EXPECT_EQ(con::cell_at(16, y).ch, pattern(16, y)) << y;
    }
    for (int x = 11; x <= 15; ++x) EXPECT_EQ(con::cell_at(x, 4).ch, pattern(x, 4)) << x;
}

TEST_F(ConsoleLibrary, ControlCharacters) {
    con::window(21, 3, 30, 4);
    con::gotoxy(4, 1);
    con::cputs("ab\ncd");  // line feed alone: down one line, same column
    EXPECT_EQ(row(3, 24, 25), "ab");
    EXPECT_EQ(row(4, 26, 27), "cd");
    con::cputs("\rX");  // carriage return: back to the window's first column
    EXPECT_EQ(con::cell_at(21, 4).ch, 'X');
    con::cputs("\b\b\bY");  // backspace stops at the window's left edge, erases nothing
    EXPECT_EQ(row(4, 21, 21), "Y");
    EXPECT_EQ(row(4, 26, 27), "cd");
    int bells = con::screen().bells;
    con::cputs("\a");
    EXPECT_EQ(con::screen().bells, bells + 1);
    expect_cursor(2, 2);
    con::cputs("\n");  // a line feed on the last line scrolls the window
    EXPECT_EQ(row(3, 21, 21), "Y");
    EXPECT_EQ(row(3, 26, 27), "cd");
    EXPECT_EQ(row(4, 21, 30), std::string(10, ' '));
    expect_cursor(2, 2);
}

TEST_F(ConsoleLibrary, WindowAndCursorPlacement) {
    con::window(5, 6, 20, 10);
    expect_cursor(1, 1);
    con::gotoxy(16, 5);
    expect_cursor(16, 5);
    for (auto [x, y] : {std::pair{17, 1}, {1, 6}, {0, 1}, {1, 0}}) {
        con::gotoxy(x, y);  // outside the window: ignored
        expect_cursor(16, 5);
    }
    con::putch('Z');
    EXPECT_EQ(con::cell_at(20, 10).ch, ' ');  // last cell of the window: it scrolled
    EXPECT_EQ(con::cell_at(20, 9).ch, 'Z');
    for (auto [l, t, r, b] : {std::array{0, 1, 80, 25},
                              {1, 1, 81, 25},
                              {1, 1, 80, 26},
                              {10, 1, 9, 25},
                              {1, 10, 80, 9}}) {
        con::window(l, t, r, b);  // off the screen or inside out: ignored
        con::text_info info;
        con::gettextinfo(&info);
        EXPECT_EQ(info.winleft, 5);
        EXPECT_EQ(info.winbottom, 10);
    }
}

TEST_F(ConsoleLibrary, ClearingStaysInTheWindowInTheCurrentAttribute) {
    con::window(31, 11, 40, 13);
    con::textattr(0x70);
    con::gotoxy(6, 2);
    con::clreol();
    EXPECT_EQ(row(12, 36, 40), "     ");
    EXPECT_EQ(attr(36, 12), 0x70);
    EXPECT_EQ(con::cell_at(35, 12).ch, pattern(35, 12));
    EXPECT_EQ(con::cell_at(41, 12).ch, pattern(41, 12));
    expect_cursor(6, 2);
    con::textattr(0x0F);
    con::clrscr();
    for (int y = 11; y <= 13; ++y) {
        EXPECT_EQ(row(y, 31, 40), std::string(10, ' '));
        EXPECT_EQ(attr(31, y), 0x0F);
        EXPECT_EQ(con::cell_at(30, y).ch, pattern(30, y));
    }
    EXPECT_EQ(con::cell_at(31, 14).ch, pattern(31, 14));
    expect_cursor(1, 1);
}

TEST_F(ConsoleLibrary, BlockTransfers) {
    std::string line7 = row(7, 1, 80), line8 = row(8, 1, 80);
    // Overlapping moves, down and up, as the table scrolls.
    ASSERT_EQ(con::movetext(1, 7, 80, 22, 1, 8), 1);
    EXPECT_EQ(row(8, 1, 80), line7);
    EXPECT_EQ(row(7, 1, 80), line7);
    ASSERT_EQ(con::movetext(1, 8, 80, 23, 1, 7), 1);
    EXPECT_EQ(row(7, 1, 80), line7);
    EXPECT_EQ(row(22, 1, 80), row(23, 1, 80));
    con::Screen before = con::screen();
    EXPECT_EQ(con::movetext(1, 20, 80, 25, 1, 21), 0);  // would leave the screen
    uint8_t buf[2 * 80 * 2];
    EXPECT_EQ(con::gettext(0, 1, 10, 1, buf), 0);
    EXPECT_EQ(con::puttext(75, 25, 81, 25, buf), 0);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(con::cell_at(x, y), before.cells[y - 1][x - 1]);
    ASSERT_EQ(con::gettext(3, 8, 4, 9, buf), 1);
    EXPECT_EQ(buf[0], static_cast<uint8_t>(line8[2]));
    EXPECT_EQ(buf[1], 0x07);
    buf[1] = 0x70;
    ASSERT_EQ(con::puttext(1, 1, 2, 2, buf), 1);
    EXPECT_EQ(con::cell_at(1, 1).ch, static_cast<uint8_t>(line8[2]));
    EXPECT_EQ(attr(1, 1), 0x70);
    EXPECT_EQ(con::cell_at(2, 2), con::cell_at(4, 9));
}

}  // namespace
