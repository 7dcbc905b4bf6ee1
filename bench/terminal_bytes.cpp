// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes the terminal writer sends: a cursor move (two cells change and the cursor is placed),
// a bar of a field moving one row, the table scrolling by one line, and full repaints of a
// sparse and of a dense screen; on a terminal of 25 rows and on one of 24 (the screen without
// its first line). Built and run by bench/terminal_bytes.py.
#include <cstdio>
#include <string>

#include "ibmpcsys/ibmpcsys.h"
#include "platform/posix/termwriter.h"
#include "platform/screen.h"

namespace {

// Row r of the table, showing channel `first` + r.
void draw_row(int r, int first) {
    char line[80];
    int ch = first + r;
    std::snprintf(line, sizeof line, "%02d  446.%04d  446.%04d  88.5  88.5  Off  Off  High  Off",
                  ch + 1, (6250 + 125 * ch) % 10000, (6250 + 125 * ch) % 10000);
    con::gotoxy(3, 5 + r);
    con::cputs(line);
}

// A screen like the channel table: a frame line, a bright title, a framed table, 17 rows of
// figures, the label bar.
void draw_table() {
    con::screen() = {};
    for (int x = 1; x <= 80; ++x) con::screen().cells[0][x - 1].ch = 0xCD;
    con::textattr(ATTR_BRIGHT);
    con::gotoxy(1, 2);
    con::cputs(" QT-741 CH Data Editor                                     Corvane");
    dsp_box(1, 3, 80, 23, 1, 0);
    con::textattr(ATTR_NORMAL);
    for (int r = 0; r < 17; ++r) draw_row(r, 0);
    static const char* const labels[4] = {"F1/Help Info      ", "F2/File & Quit    ",
                                          "F3/Option         ", "F4/Transfer       "};
    dsp_funckey(labels);
}

size_t update(platform::TermWriter& w) {
    std::string out;
    w.update(con::screen(), out);
    return out.size();
}

void set_attr(int x1, int x2, int y, uint8_t attr) {
    for (int x = x1; x <= x2; ++x) con::screen().cells[y - 1][x - 1].attr = attr;
}

void figures(int rows) {
    platform::TermWriter w;
    w.set_terminal_rows(rows);
    draw_table();
    size_t first = update(w);

    // The cursor moves one row down: the cell it leaves and the cell it enters.
    set_attr(3, 3, 5, ATTR_REVERSE);
    update(w);
    set_attr(3, 3, 5, ATTR_NORMAL);
    set_attr(3, 3, 6, ATTR_REVERSE);
    size_t move2 = update(w);

    // The bar of a 9-character frequency field moves one row down (18 cells).
    set_attr(7, 15, 6, ATTR_REVERSE);
    update(w);
    set_attr(7, 15, 6, ATTR_NORMAL);
    set_attr(7, 15, 7, ATTR_REVERSE);
    size_t bar = update(w);

    // The visible cursor moves to another field (no cell changes).
    con::screen().cursor_shape = con::CURSOR_UNDERLINE;
    con::gotoxy(7, 7);
    update(w);
    con::gotoxy(19, 7);
    size_t cursor = update(w);
    con::screen().cursor_shape = con::CURSOR_HIDDEN;
    update(w);

    // The table scrolls by one line: the 16 rows that stay move up, one new row comes in.
    set_attr(7, 15, 7, ATTR_NORMAL);
    update(w);
    con::movetext(2, 6, 79, 21, 2, 5);
    draw_row(16, 1);
    size_t scroll = update(w);

    w.invalidate();
    size_t repaint = update(w);

    // A dense screen: every cell a character, attributes changing along the rows.
    for (int y = 0; y < con::HEIGHT; ++y)
        for (int x = 0; x < con::WIDTH; ++x)
            con::screen().cells[y][x] = {static_cast<uint8_t>('A' + (x + y) % 26),
                                         static_cast<uint8_t>((x / 10) % 2 ? 0x70 : 0x07)};
    w.invalidate();
    size_t dense = update(w);

    std::printf("writer, %d rows: first frame of the channel-like table  %6zu bytes\n", rows,
                first);
    std::printf("writer, %d rows: cursor move, 2 cells + position         %6zu bytes\n", rows,
                move2);
    std::printf("writer, %d rows: 9-cell bar moves one row (18 cells)     %6zu bytes\n", rows, bar);
    std::printf("writer, %d rows: visible cursor to another field         %6zu bytes\n", rows,
                cursor);
    std::printf("writer, %d rows: the table scrolls by one line           %6zu bytes\n", rows,
                scroll);
    std::printf("writer, %d rows: full repaint of the table (resize)      %6zu bytes\n", rows,
                repaint);
    std::printf("writer, %d rows: full repaint, every cell, reverse / 10  %6zu bytes\n", rows,
                dense);
}

}  // namespace

int main() {
    figures(25);
    figures(24);
    return 0;
}
