// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen: 80 x 25 cells of a code page 437 character and an attribute byte, with the
// window, current attribute and cursor of the console library the editor was written against.
// Everything the editor draws goes here; a backend (terminal or headless) shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace con {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 25;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

// The console state record, as the console library reports it. curx/cury are 1-based and
// relative to the window.
struct text_info {
    uint8_t winleft = 1, wintop = 1, winright = WIDTH, winbottom = HEIGHT;
    uint8_t attribute = 0x07, normattr = 0x07;
    uint8_t currmode = 3;
    uint8_t screenheight = HEIGHT, screenwidth = WIDTH;
    uint8_t curx = 1, cury = 1;
};

// BIOS cursor words (start scan line high, end scan line low).
constexpr uint16_t CURSOR_HIDDEN = 0x2000;
constexpr uint16_t CURSOR_UNDERLINE = 0x0607;
constexpr uint16_t CURSOR_BLOCK = 0x0205;

struct Screen {
    Cell cells[HEIGHT][WIDTH];
    text_info info;
    uint16_t cursor_shape = CURSOR_UNDERLINE;
    int bells = 0;  // bell characters written, for the backend to sound
};

// The one screen of the process; tests reset it with `con::screen() = {}`.
Screen& screen();

// --- the console library ---
void textmode(int mode);                                // sets the mode, full window, clears
void window(int left, int top, int right, int bottom);  // ignored when out of range
void textattr(int attr);
void gotoxy(int x, int y);  // relative to the window; ignored when outside it
int wherex();
int wherey();
void putch(int c);  // one character with CR, LF, BS and BEL handled as the library does
void cputs(const char* s);
// The cell of character c at the cursor, whatever c is: no byte moves the cursor or rings
// the bell. The cursor steps on, to the next line at the window's right edge, as after putch.
void put_cell(uint8_t c);
// put_cell for each byte: the way onto the screen for text from outside the program (a name,
// a path, a reason a system or printer gives, the help file's text), whose control bytes must
// show as their glyphs instead of acting as the program's own texts' CR, LF, BS and BEL do.
void put_cells(std::string_view cells);
void cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void clrscr();  // the window, in the current attribute; cursor to its top-left
void clreol();  // from the cursor to the window's right edge
// Block transfers of cells in absolute screen coordinates (1-based, inclusive), two bytes a
// cell (character, attribute). Return 1 on success, 0 when the rectangle is off the screen.
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* src);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);
void gettextinfo(text_info* r);
void set_cursor_shape(uint16_t bios_word);

// --- reading the screen back (tests, printouts, backends) ---
const Cell& cell_at(int x, int y);  // absolute, 1-based
// The characters of row y (1-based) from column x1 to x2 as CP437 bytes.
std::string row_text(int y, int x1 = 1, int x2 = WIDTH);

}  // namespace con
