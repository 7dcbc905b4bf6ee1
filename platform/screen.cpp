// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace con {

// Keeps the text screen as an in-memory grid of cells that drawing calls change and readers query;
// nothing here outputs to a device. All functions share one Screen, created on first use, whose
// text_info holds the window, attribute and cursor. Formatted text passes through cprintf, cputs,
// putch and put_cell, which may wrap and scroll. The cursor is window-relative, while block
// transfers and cell_at take absolute coordinates and ignore the window; both are 1-based, so
// array indexes subtract one.
Screen& screen() {
    static Screen s;
    return s;
}

namespace {

text_info& info() {
    return screen().info;
}

bool on_screen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= WIDTH && bottom <= HEIGHT && left <= right &&
           top <= bottom;
}

// Scrolls the window's rows up by one and blanks its last row in the current attribute.
void scroll_window_up() {
    text_info& t = info();
    Screen& s = screen();
    // Goes top down so that each row is copied up before it is overwritten; a one-row window skips
    // this loop and is only blanked.
    for (int y = t.wintop; y < t.winbottom; ++y)
        for (int x = t.winleft; x <= t.winright; ++x) s.cells[y - 1][x - 1] = s.cells[y][x - 1];
    for (int x = t.winleft; x <= t.winright; ++x)
        s.cells[t.winbottom - 1][x - 1] = Cell{' ', t.attribute};
}

void line_feed() {
    text_info& t = info();
    // With window rows 5 to 10 and cury 6, the absolute row is 10, so the window scrolls and cury
    // stays 6. The column is kept either way.
    if (t.wintop + t.cury - 1 >= t.winbottom)
        scroll_window_up();
    else
        ++t.cury;
}

}  // namespace

void textmode(int mode) {
    text_info& t = info();
    t.currmode = static_cast<uint8_t>(mode);
    t.winleft = 1;
    t.wintop = 1;
    t.winright = WIDTH;
    t.winbottom = HEIGHT;
    t.attribute = t.normattr;
    // Must come last: it clears with the window and attribute just set, and homes the cursor.
    clrscr();
}

void window(int left, int top, int right, int bottom) {
    if (!on_screen(left, top, right, bottom)) return;
    text_info& t = info();
    t.winleft = left;
    t.wintop = top;
    t.winright = right;
    t.winbottom = bottom;
    // The old position might lie outside the new window, so the cursor goes home; the cells stay
    // as they are.
    t.curx = 1;
    t.cury = 1;
}

void textattr(int attr) {
    info().attribute = static_cast<uint8_t>(attr);
}

void gotoxy(int x, int y) {
    text_info& t = info();
    if (x < 1 || y < 1 || x > t.winright - t.winleft + 1 || y > t.winbottom - t.wintop + 1) return;
    t.curx = x;
    t.cury = y;
}

int wherex() {
    return info().curx;
}
int wherey() {
    return info().cury;
}

void putch(int c) {
    text_info& t = info();
    switch (c) {
        case '\a':
            ++screen().bells;
            return;
        case '\b':
            // Stops at the window's left edge and erases nothing.
            if (t.curx > 1) --t.curx;
            return;
        case '\r':
            t.curx = 1;
            return;
        case '\n':
            line_feed();
            return;
        default:
            put_cell(static_cast<uint8_t>(c));
    }
}

void put_cell(uint8_t c) {
    text_info& t = info();
    // Two 1-based offsets are added, hence minus 2: winleft 10 and curx 1 give index 9, column 10.
    screen().cells[t.wintop + t.cury - 2][t.winleft + t.curx - 2] = Cell{c, t.attribute};
    // The wrap happens at once, so filling the window's bottom right cell already scrolls it.
    if (t.winleft + t.curx - 1 >= t.winright) {
        t.curx = 1;
        line_feed();
    } else {
        ++t.curx;
    }
}

void cputs(const char* str) {
    for (; *str; ++str) putch(static_cast<unsigned char>(*str));
}

void put_cells(std::string_view cells) {
    for (char c : cells) put_cell(static_cast<uint8_t>(c));
}

void cprintf(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // Longer results are cut to 511 characters plus the terminator.
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    cputs(buf);
}

void clrscr() {
    text_info& t = info();
    for (int y = t.wintop; y <= t.winbottom; ++y)
        for (int x = t.winleft; x <= t.winright; ++x)
            screen().cells[y - 1][x - 1] = Cell{' ', t.attribute};
    t.curx = 1;
    t.cury = 1;
}

void clreol() {
    text_info& t = info();
    int y = t.wintop + t.cury - 1;
    for (int x = t.winleft + t.curx - 1; x <= t.winright; ++x)
        screen().cells[y - 1][x - 1] = Cell{' ', t.attribute};
}

int gettext(int left, int top, int right, int bottom, void* dest) {
    if (!on_screen(left, top, right, bottom)) return 0;
    // The caller's buffer needs two bytes per cell, 4000 for the full screen.
    auto* out = static_cast<uint8_t*>(dest);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const Cell& c = screen().cells[y - 1][x - 1];
            *out++ = c.ch;
            *out++ = c.attr;
        }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* src) {
    if (!on_screen(left, top, right, bottom)) return 0;
    auto* in = static_cast<const uint8_t*>(src);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            screen().cells[y - 1][x - 1] = Cell{in[0], in[1]};
            in += 2;
        }
    return 1;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    int w = right - left + 1, h = bottom - top + 1;
    if (!on_screen(left, top, right, bottom) ||
        !on_screen(destleft, desttop, destleft + w - 1, desttop + h - 1))
        return 0;
    // The copy through tmp keeps overlapping source and destination rectangles correct.
    Cell tmp[HEIGHT][WIDTH];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tmp[y][x] = screen().cells[top + y - 1][left + x - 1];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) screen().cells[desttop + y - 1][destleft + x - 1] = tmp[y][x];
    return 1;
}

void gettextinfo(text_info* r) {
    *r = info();
}

void set_cursor_shape(uint16_t bios_word) {
    screen().cursor_shape = bios_word;
}

const Cell& cell_at(int x, int y) {
    // No range check: x must be 1 to WIDTH and y 1 to HEIGHT. The reference shows later drawing
    // too.
    return screen().cells[y - 1][x - 1];
}

std::string row_text(int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += static_cast<char>(cell_at(x, y).ch);
    return s;
}

}  // namespace con
