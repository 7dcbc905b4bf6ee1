// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal writer: what it sends for a screen, and that a small change costs only the
// changed cells and the cursor moves to them.
#include "platform/posix/termwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"

using platform::TermWriter;

namespace {

class TermWriterTest : public ::testing::Test {
protected:
    TermWriterTest() { screen.cursor_shape = con::CURSOR_HIDDEN; }

    std::string update() {
        std::string out;
        writer.update(screen, out);
        return out;
    }
    // Writes text at (x, y), 1-based, in one attribute.
    void text(int x, int y, const char* s, uint8_t attr = 0x07) {
        for (size_t i = 0; s[i]; ++i)
            screen.cells[y - 1][x - 1 + i] = {static_cast<uint8_t>(s[i]), attr};
    }
    // Row y (1-based) of the screen as the terminal shows it, in UTF-8.
    std::string screen_row(int y) const {
        std::string s;
        for (const con::Cell& c : screen.cells[y - 1]) s += platform::cp437_utf8(c.ch);
        return s;
    }
    // Escape bytes spelt out, for readable failures.
    static std::string show(const std::string& s) {
        std::string r;
        for (unsigned char c : s) r += c == 0x1b ? std::string("\\e") : std::string(1, char(c));
        return r;
    }

    con::Screen screen;
    TermWriter writer;
};

TEST_F(TermWriterTest, FirstUpdateClearsAndDrawsOnlyWhatIsNotBlank) {
    text(1, 1, "Hi");
    EXPECT_EQ(show(update()), show("\x1b[m\x1b[H\x1b[2JHi\x1b[?25l"));
    EXPECT_EQ(update(), "") << "nothing changed, nothing sent";
}

TEST_F(TermWriterTest, ChangedCellsOnlyWithTheirPosition) {
    text(1, 1, "Channel screen", 0x0F);
    text(10, 5, "  ", 0x70);
    update();
    // The cursor bar moves down: two cells of one row change, two of the next. The terminal's
    // cursor is still after the bar from the last update.
    text(10, 5, "  ", 0x07);
    text(10, 6, "  ", 0x70);
    EXPECT_EQ(show(update()), show("\x1b[2D\x1b[m  \n\x1b[2D\x1b[7m  "));
}

TEST_F(TermWriterTest, ShortGapsAreWrittenThroughLongOnesSkipped) {
    text(1, 3, "abcdefghijklmnopqrstuvwxyz");
    update();
    text(1, 3, "A");
    text(3, 3, "C");   // one unchanged cell between: writing "b" again is shorter than a move
    text(20, 3, "T");  // a long gap: a cursor move
    EXPECT_EQ(show(update()), show("\rAbC\x1b[16CT"));  // the cursor was on row 3 already
}

TEST_F(TermWriterTest, AttributesAsStyles) {
    EXPECT_EQ(TermWriter::style_of(0x07), 0);
    EXPECT_EQ(TermWriter::style_of(0x70), TermWriter::REVERSE);
    EXPECT_EQ(TermWriter::style_of(0x0F), TermWriter::BOLD);
    text(1, 1, "n");
    text(2, 1, "r", 0x70);
    text(3, 1, "b", 0x0F);
    text(4, 1, "n");
    EXPECT_EQ(show(update()), show("\x1b[m\x1b[H\x1b[2Jn\x1b[7mr\x1b[0;1mb\x1b[mn\x1b[?25l"));
}

TEST_F(TermWriterTest, CodePage437AsUnicode) {
    screen.cells[0][0] = {0xC9, 0x70};  // double top-left corner
    screen.cells[0][1] = {0xCD, 0x70};  // double horizontal
    screen.cells[0][2] = {0x18, 0x70};  // arrow up
    screen.cells[0][3] = {0xB0, 0x07};  // light shade
    std::string out = update();
    EXPECT_NE(out.find("\x1b[7m╔═↑\x1b[m░"), std::string::npos) << show(out);
    EXPECT_NE(out.find("\xE2\x95\x94"), std::string::npos) << "U+2554";
}

TEST_F(TermWriterTest, CursorShapeAndPosition) {
    update();
    screen.cursor_shape = con::CURSOR_UNDERLINE;
    screen.info.winleft = 5;  // the cursor is relative to the window
    screen.info.wintop = 2;
    screen.info.curx = 3;
    screen.info.cury = 4;
    EXPECT_EQ(show(update()), show("\x1b[5;7H\x1b[3 q\x1b[?25h"));
    screen.cursor_shape = con::CURSOR_BLOCK;
    EXPECT_EQ(show(update()), show("\x1b[1 q"));
    screen.cursor_shape = con::CURSOR_HIDDEN;
    EXPECT_EQ(show(update()), show("\x1b[?25l"));
    EXPECT_EQ(update(), "");
}

TEST_F(TermWriterTest, LinuxConsoleCursorShape) {
    TermWriter linux_writer(true);
    std::string out;
    linux_writer.update(screen, out);
    out.clear();
    screen.cursor_shape = con::CURSOR_UNDERLINE;
    linux_writer.update(screen, out);
    EXPECT_EQ(show(out), show("\x1b[?2c\x1b[?25h"));
}

TEST_F(TermWriterTest, BellWhenTheScreenRangOne) {
    update();
    screen.bells = 3;
    EXPECT_EQ(update(), "\a");
    EXPECT_EQ(update(), "");
}

TEST_F(TermWriterTest, InvalidateRedrawsEverything) {
    text(1, 1, "top");
    text(78, 25, "end");
    update();
    writer.invalidate();
    std::string out = update();
    EXPECT_EQ(show(out), show("\x1b[H\x1b[2Jtop\x1b[25;78Hend\x1b[?25l"));
}

// After the terminal was given away (to an editor, or on a stop) its cursor shape and
// visibility are those it was left with: the redraw sets them again.
TEST_F(TermWriterTest, InvalidateSetsTheCursorAgain) {
    screen.cursor_shape = con::CURSOR_UNDERLINE;
    update();
    writer.invalidate();
    EXPECT_EQ(show(update()), show("\x1b[H\x1b[2J\x1b[3 q\x1b[?25h"));
}

TEST_F(TermWriterTest, RightMarginForgetsTheColumn) {
    text(80, 1, "x");
    update();
    text(80, 1, "y");
    text(1, 2, "z");
    // After the last column the cursor's column is not trusted; CR LF still knows the row.
    EXPECT_EQ(show(update()), show("\r\x1b[79Cy\n\rz"));
}

TEST_F(TermWriterTest, TooSmallNoticeThenFullRedraw) {
    text(1, 1, "A");
    update();
    std::string out;
    writer.too_small_notice(60, 20, out);
    EXPECT_NE(out.find("80 x 24"), std::string::npos);
    EXPECT_NE(out.find("60 x 20"), std::string::npos);
    EXPECT_EQ(show(update()), show("\x1b[H\x1b[2JA"));
}

// A terminal of 80 columns and `rows` rows that takes in what the writer sends (the cursor
// moves, clearing, scrolling regions; styles are left aside), to read back what it shows.
class FakeTerminal {
public:
    explicit FakeTerminal(int rows) : rows_(rows), bottom_(rows - 1), cells_(rows) { clear(); }
    void take(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            unsigned char c = bytes[i];
            if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
                control(bytes.substr(i + 2, j - i - 2), bytes[j]);
                i = j + 1;
            } else if (c == 0x1b) {  // ESC M: up a line, scrolling down at the region's top
                if (bytes[i + 1] == 'M') {
                    if (y_ == top_)
                        scroll(-1);
                    else
                        --y_;
                }
                i += 2;
            } else if (c == '\n') {  // down a line, scrolling up at the region's bottom
                if (y_ == bottom_)
                    scroll(1);
                else
                    ++y_;
                ++i;
            } else if (c == '\r' || c == '\a') {
                if (c == '\r') x_ = 0;
                ++i;
            } else {
                size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                ASSERT_LT(y_, rows_) << "written below the terminal";
                if (x_ < 80) cells_[y_][x_++] = bytes.substr(i, n);
                i += n;
            }
        }
    }
    // Row y (1-based) as text.
    std::string row(int y) const {
        std::string s;
        for (const std::string& c : cells_[y - 1]) s += c;
        return s;
    }
    int cursor_x() const { return x_ + 1; }
    int cursor_y() const { return y_ + 1; }

private:
    void clear() {
        for (auto& r : cells_) r.assign(80, " ");
    }
    void scroll(int d) {  // 1: the region's lines move up
        if (d == 1) {
            cells_.erase(cells_.begin() + top_);
            cells_.insert(cells_.begin() + bottom_, std::vector<std::string>(80, " "));
        } else {
            cells_.erase(cells_.begin() + bottom_);
            cells_.insert(cells_.begin() + top_, std::vector<std::string>(80, " "));
        }
    }
    void control(const std::string& params, char final) {
        if (!params.empty() && !std::isdigit(static_cast<unsigned char>(params[0]))) return;
        int p[2] = {0, 0}, n = 0;
        for (char c : params) {
            if (c == ';')
                ++n;
            else if (std::isdigit(static_cast<unsigned char>(c)) && n < 2)
                p[n] = p[n] * 10 + c - '0';
        }
        int count = p[0] ? p[0] : 1;
        switch (final) {
            case 'H':
                y_ = (p[0] ? p[0] : 1) - 1, x_ = (p[1] ? p[1] : 1) - 1;
                break;
            case 'A':
                y_ -= count;
                break;
            case 'B':
                y_ += count;
                break;
            case 'C':
                x_ += count;
                break;
            case 'D':
                x_ -= count;
                break;
            case 'J':
                clear();
                break;
            case 'r':
                top_ = (p[0] ? p[0] : 1) - 1, bottom_ = (p[1] ? p[1] : rows_) - 1, x_ = y_ = 0;
                break;
        }
        ASSERT_TRUE(y_ >= 0 && y_ < rows_ && x_ >= 0 && x_ < 80) << "cursor off the terminal";
    }

    int rows_, top_ = 0, bottom_;
    int x_ = 0, y_ = 0;
    std::vector<std::vector<std::string>> cells_;
};

// One row short (80 x 24): the screen's first line is not shown and every other line goes one
// row up, the cursor with it; at 25 rows or more the screen fills the top rows again.
TEST_F(TermWriterTest, ShortTerminalLeavesOutTheFirstLine) {
    text(1, 1, "frame");
    text(2, 2, "title");
    text(78, 25, "bar");
    screen.cursor_shape = con::CURSOR_UNDERLINE;
    screen.info.curx = 32;
    screen.info.cury = 20;
    writer.set_terminal_rows(24);
    FakeTerminal short_one(24);
    short_one.take(update());
    EXPECT_EQ(short_one.row(1).substr(0, 6), " title");
    EXPECT_EQ(short_one.row(24).substr(77), "bar");
    EXPECT_EQ(short_one.cursor_x(), 32);
    EXPECT_EQ(short_one.cursor_y(), 19);

    text(1, 1, "FRAME");
    EXPECT_EQ(update(), "") << "the left-out line costs nothing";
    text(2, 25, "F1");
    std::string out = update();
    EXPECT_LE(out.size(), 16u) << show(out);  // the two cells and the moves there and back
    short_one.take(out);
    EXPECT_EQ(short_one.row(24).substr(0, 3), " F1");
    writer.set_terminal_rows(24);
    EXPECT_EQ(update(), "") << "the same height again changes nothing";

    for (int rows : {25, 60}) {
        writer.set_terminal_rows(rows);
        FakeTerminal tall(rows);
        tall.take(update());
        EXPECT_EQ(tall.row(1).substr(0, 5), "FRAME") << rows;
        EXPECT_EQ(tall.row(2).substr(0, 6), " title") << rows;
        EXPECT_EQ(tall.row(25).substr(0, 3), " F1") << rows;
        EXPECT_EQ(tall.cursor_y(), 20) << rows;
        writer.set_terminal_rows(24);  // and back: everything again, one row up
        FakeTerminal back(24);
        back.take(update());
        EXPECT_EQ(back.row(1).substr(0, 6), " title") << rows;
        EXPECT_EQ(back.row(24).substr(0, 3), " F1") << rows;
    }
}

// A cursor on the left-out line is shown on the top row rather than off the terminal.
TEST_F(TermWriterTest, ShortTerminalCursorOnTheFirstLine) {
    writer.set_terminal_rows(24);
    update();
    screen.cursor_shape = con::CURSOR_UNDERLINE;
    screen.info.curx = 5;
    screen.info.cury = 9;
    FakeTerminal t(24);
    t.take(update());
    EXPECT_EQ(t.cursor_y(), 8);
    screen.info.cury = 1;
    t.take(update());
    EXPECT_EQ(t.cursor_x(), 5);
    EXPECT_EQ(t.cursor_y(), 1);
}

}  // namespace

// A table of distinct rows on lines 7..23 (1-based), row r showing "row r".
class TermWriterScroll : public TermWriterTest {
protected:
    void table(int first_row) {
        for (int y = 7; y <= 23; ++y) {
            char s[32];
            int r = first_row + y - 7;
            std::snprintf(s, sizeof s, "row %02d  %d %d", r, r * 37, r * 71);
            for (int x = 1; x <= 80; ++x) screen.cells[y - 1][x - 1] = {' ', 0x07};
            text(2, y, s);
        }
    }
};

TEST_F(TermWriterScroll, OneLineUpInsideARegion) {
    text(1, 1, "title");
    text(1, 24, "bar");
    table(0);
    update();
    table(1);
    std::string out = update();
    EXPECT_NE(out.find("\x1b[7;23r\x1b[23H\n\x1b[r"), std::string::npos) << show(out);
    EXPECT_LT(out.size(), 60u) << show(out);  // the region, then only the new row
    EXPECT_NE(out.find("row 17"), std::string::npos) << show(out);
    EXPECT_EQ(out.find("row 05"), std::string::npos) << show(out);
    EXPECT_EQ(update(), "");  // what it believes the terminal shows is the screen
}

TEST_F(TermWriterScroll, OneLineDownInsideARegion) {
    table(5);
    update();
    table(4);
    std::string out = update();
    EXPECT_NE(out.find("\x1b[7;23r\x1b[7H\x1bM\x1b[r"), std::string::npos) << show(out);
    EXPECT_NE(out.find("row 04"), std::string::npos) << show(out);
    EXPECT_EQ(out.find("row 10"), std::string::npos) << show(out);
    EXPECT_EQ(update(), "");
}

TEST_F(TermWriterScroll, NoRegionForOtherChanges) {
    table(0);
    update();
    table(10);  // a page: every row new, none moved by one line
    std::string out = update();
    EXPECT_EQ(out.find("\x1b[r"), std::string::npos) << show(out);
}

// On 24 rows the table's lines 7..23 are terminal rows 6..22: the region moves with them.
TEST_F(TermWriterScroll, ShortTerminalRegionOneRowHigher) {
    text(1, 1, "frame");
    text(1, 24, "bar");
    writer.set_terminal_rows(24);
    table(0);
    FakeTerminal t(24);
    t.take(update());
    table(1);
    std::string out = update();
    EXPECT_NE(out.find("\x1b[6;22r\x1b[22H\n\x1b[r"), std::string::npos) << show(out);
    EXPECT_LT(out.size(), 60u) << show(out);
    t.take(out);
    table(0);
    out = update();
    EXPECT_NE(out.find("\x1b[6;22r\x1b[6H\x1bM\x1b[r"), std::string::npos) << show(out);
    t.take(out);
    for (int y = 2; y <= 25; ++y) EXPECT_EQ(t.row(y - 1), screen_row(y)) << "line " << y;
}
