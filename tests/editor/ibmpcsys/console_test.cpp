// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <utility>

#include "support/screen_fixture.h"

namespace {

using Console = ScreenTest;

// Every cell of the screen as text with attributes, to compare two drawings.
std::string cells() {
    // Two bytes go in for each cell, character then attribute, so two drawings with the same text
    // but different colours still compare as different.
    std::string s;
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            s += static_cast<char>(con::cell_at(x, y).ch);
            s += static_cast<char>(con::cell_at(x, y).attr);
        }
    return s;
}

// The letter depends on x + y, so neighbouring cells differ and a drawing or restore that is off
// by one column or row shows up. Only A to Z occur, which leaves '.' free as a mark for
// overwritten cells.
void fill_screen() {
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            con::screen().cells[y - 1][x - 1] = {static_cast<uint8_t>('A' + (x + y) % 26), 0x07};
}

// The reference drawing uses corners already in order and on the screen; the raw corners must then
// give the same cells. In the first case x 79 and -5 become 1 to 79, and y 30 and 20 become 20 to
// 25.
TEST_F(Console, BoxCornersSortedAndClamped) {
    struct {
        int x1, y1, x2, y2;      // as given
        int cx1, cy1, cx2, cy2;  // as drawn
    } cases[] = {
        {79, 30, -5, 20, 1, 20, 79, 25},
        {90, 5, 10, 2, 10, 2, 80, 5},
        {30, 9, 10, 3, 10, 3, 30, 9},
    };
    for (const auto& c : cases) {
        con::screen() = {};
        dsp_box(c.cx1, c.cy1, c.cx2, c.cy2, 1, 1);
        std::string expected = cells();
        con::screen() = {};
        dsp_box(c.x1, c.y1, c.x2, c.y2, 1, 1);
        EXPECT_EQ(cells(), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(Console, BoxFramesAndFooter) {
    fill_screen();
    // A small window and a visible cursor are set first, so the checks further down can only pass
    // if dsp_box itself opens the window to the full screen and hides the cursor.
    con::window(3, 3, 10, 10);
    cursor_disp(1);
    dsp_box(10, 5, 20, 10, 1, 1);  // single, with a footer
    EXPECT_ROW(5, 10, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_ROW(6, 10, "\xB3         \xB3");
    EXPECT_ROW(7, 10, "\xB3         \xB3");
    EXPECT_ROW(8, 10, "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
    EXPECT_ROW(9, 10, "\xB3         \xB3");
    EXPECT_ROW(10, 10, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    // One probe beyond each side of the box: above, left, right and below. Each must still hold
    // its fill_screen letter.
    for (auto [x, y] : {std::pair{15, 4}, {9, 5}, {21, 7}, {15, 11}})  // nothing outside
        EXPECT_EQ(con::cell_at(x, y).ch, 'A' + (x + y) % 26) << x << "," << y;
    EXPECT_EQ(attr(15, 7), 0x70);
    // Window full, the box's attribute current, cursor hidden.
    con::text_info t;
    con::gettextinfo(&t);
    EXPECT_EQ(t.winleft, 1);
    EXPECT_EQ(t.winbottom, 25);
    EXPECT_EQ(t.attribute, 0x70);
    EXPECT_EQ(cursor_display(), 0);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_HIDDEN);

    dsp_box(30, 5, 34, 8, 2, 0);  // double
    EXPECT_ROW(5, 30, "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_ROW(6, 30, "\xBA   \xBA");
    EXPECT_ROW(7, 30, "\xBA   \xBA");
    EXPECT_ROW(8, 30, "\xC8\xCD\xCD\xCD\xBC");
    // The footer rule sits two rows above the bottom edge, here 10 - 2 = 8. From there the sides
    // are single, while the bottom edge stays double.
    dsp_box(40, 5, 44, 10, 3, 1);  // double with the single-line footer
    EXPECT_ROW(8, 40, "\xC3\xC4\xC4\xC4\xB4");
    EXPECT_ROW(9, 40, "\xB3   \xB3");
    EXPECT_ROW(10, 40, "\xC8\xCD\xCD\xCD\xBC");
    dsp_box(50, 5, 54, 7, 0, 0);  // col 0: normal attribute
    EXPECT_ROW(5, 50, "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(attr(52, 6), 0x07);
    EXPECT_EQ(con::cell_at(52, 6).ch, ' ');
}

// Only columns are widened, one on each side and no further than 1 and 80: 10 to 20 is saved as 9
// to 21, rows 5 and 6 unchanged.
TEST_F(Console, SaveWidensByOneColumnWhereTheScreenAllows) {
    struct {
        int x1, y1, x2, y2;      // asked
        int sx1, sy1, sx2, sy2;  // saved
    } cases[] = {
        {1, 25, 79, 25, 1, 25, 80, 25},  // the label bar: columns 1 to 80
        {1, 3, 80, 4, 1, 3, 80, 4},      // already the full width
        {10, 5, 20, 6, 9, 5, 21, 6},     {20, 6, 10, 5, 9, 5, 21, 6},  // corners in the wrong order
        {90, 30, -4, 24, 1, 24, 80, 25},                               // outside the screen
    };
    for (const auto& c : cases) {
        fill_screen();
        std::string before = cells();
        SavedText area = save_text(c.x1, c.y1, c.x2, c.y2);
        ASSERT_NE(area, nullptr);
        const save_loc* loc = &area->loc;
        EXPECT_EQ(loc->x1, c.sx1);
        EXPECT_EQ(loc->y1, c.sy1);
        EXPECT_EQ(loc->x2, c.sx2);
        EXPECT_EQ(loc->y2, c.sy2);
        for (int y = 1; y <= 25; ++y) {
            con::gotoxy(1, y);
            // Stops at column 79, because a character put in column 80 would wrap the cursor, and
            // on row 25 scroll the screen.
            for (int x = 1; x < 80; ++x) con::putch('.');
        }
        load_text(std::move(area));
        for (int y = 1; y <= 24; ++y)
            for (int x = 1; x <= 79; ++x) {
                bool saved = x >= c.sx1 && x <= c.sx2 && y >= c.sy1 && y <= c.sy2;
                // A dot must survive exactly where nothing was saved. For the label bar case no
                // row checked here was saved, so every dot has to remain.
                ASSERT_EQ(con::cell_at(x, y).ch == '.', !saved) << x << "," << y;
            }
    }
}

TEST_F(Console, LoadRestoresWindowAttributeCursorAndShape) {
    con::window(5, 6, 30, 12);
    con::textattr(0x0F);
    con::gotoxy(4, 3);
    cursor_disp(2);
    SavedText outer = save_text(1, 1, 40, 10);
    EXPECT_EQ(cursor_display(), 0);
    con::text_info t;
    con::gettextinfo(&t);
    // Window coordinates start at 1, so a sum of 2 means both are 1.
    EXPECT_EQ(t.winleft + t.wintop, 2);  // full screen while the pop-up is up
    // State differs between the two saves, so each load must bring back its own: cursor 1 from the
    // inner, 2 from the outer. They are loaded in reverse order of saving.
    cursor_disp(1);
    con::textattr(0x70);
    SavedText inner = save_text(10, 10, 20, 12);
    dsp_box(10, 10, 20, 12, 1, 0);
    load_text(std::move(inner));
    EXPECT_EQ(cursor_display(), 1);
    EXPECT_EQ(con::cell_at(10, 10).ch, ' ');
    load_text(std::move(outer));
    con::gettextinfo(&t);
    EXPECT_EQ(t.winleft, 5);
    EXPECT_EQ(t.wintop, 6);
    EXPECT_EQ(t.winright, 30);
    EXPECT_EQ(t.winbottom, 12);
    EXPECT_EQ(t.attribute, 0x0F);
    EXPECT_EQ(con::wherex(), 4);
    EXPECT_EQ(con::wherey(), 3);
    EXPECT_EQ(cursor_display(), 2);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_BLOCK);
    load_text(std::move(nullptr));  // nothing
    EXPECT_EQ(cursor_display(), 2);
}

TEST_F(Console, CursorShapes) {
    struct {
        int flag, recorded;
        uint16_t word;
    } cases[] = {{0, 0, 0x2000}, {1, 1, 0x0607}, {2, 2, 0x0205}, {5, 0, 0x2000}, {-1, 0, 0x2000}};
    for (const auto& c : cases) {
        // Starting from the block cursor makes every other case a real change. Flags outside 0 to
        // 2 end up hidden and recorded as 0.
        cursor_disp(2);
        cursor_disp(c.flag);
        EXPECT_EQ(cursor_display(), c.recorded) << c.flag;
        EXPECT_EQ(con::screen().cursor_shape, c.word) << c.flag;
    }
}

TEST_F(Console, LabelBar) {
    con::window(3, 3, 20, 20);
    con::textattr(0x0F);
    con::gotoxy(2, 2);
    cursor_disp(1);
    const char* const labels[4] = {"F1/Help Info      ", "F2/Cancel         plus more", "F3/",
                                   "F4/Return Editor  "};
    dsp_funckey(labels);
    EXPECT_EQ(row(25),
              " F1/Help Info        F2/Cancel          "
              " F3/                 F4/Return Editor   ");
    // Each label takes 20 columns: a normal blank, 18 highlighted, a normal blank. For i = 1 the
    // highlight runs from column 22 to 39; longer text is cut and shorter text padded.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(attr(20 * i + 1, 25), 0x07);
        EXPECT_EQ(attr(20 * i + 2, 25), 0x70);
        EXPECT_EQ(attr(20 * i + 19, 25), 0x70);
        EXPECT_EQ(attr(20 * i + 20, 25), 0x07);
    }
    con::text_info t;
    con::gettextinfo(&t);
    EXPECT_EQ(t.winleft, 3);
    EXPECT_EQ(t.attribute, 0x0F);
    EXPECT_EQ(con::wherex(), 2);
    EXPECT_EQ(con::wherey(), 2);
    EXPECT_EQ(cursor_display(), 0);
}

TEST_F(Console, ScanKeyNeverWaits) {
    EXPECT_EQ(scan_key(), 0);  // nothing typed: at once
    type_ahead({{0}, {key::ENTER, true}});
    // Waits until the typed keys have arrived but takes none, so the zero word is still first in
    // line for scan_key.
    kbd::wait_key();
    EXPECT_EQ(scan_key(), 0);  // a zero word is taken and reported like none
    EXPECT_EQ(scan_key(), key::ENTER);
    EXPECT_EQ(shift_key(), 1);
    type(key::ESC);
    EXPECT_EQ(scan_key(), 0);  // not there until the program waits
    EXPECT_EQ(wait_key(), key::ESC);
    EXPECT_EQ(shift_key(), 0);
}

// Both lines start at column 40 - length / 2: 12 characters give 34, a single one gives 40.
TEST_F(Console, TitleLinesCentred) {
    title_put(9, "Version 1.22");
    EXPECT_ROW(9, 34, "Version 1.22");
    title_put(11, "x");
    EXPECT_ROW(11, 40, "x");
}

}  // namespace
