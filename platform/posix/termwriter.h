// SPDX-License-Identifier: GPL-3.0-or-later
// The writer of the terminal backend: turns the console screen into the ANSI/xterm bytes that
// bring a terminal up to date. It keeps a copy of what the terminal shows and sends only the
// cells that changed, with the shortest cursor moves, so a key press costs a few bytes.
// It writes into a string; the backend sends that to the terminal (tests read it back).
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace platform {

class TermWriter {
public:
    // The Linux console sets the cursor shape its own way (it has no DECSCUSR).
    explicit TermWriter(bool linux_console = false) : linux_console_(linux_console) {}

    // Appends to `out` what makes the terminal show `screen`: the changed cells, the cursor
    // (position, shape, shown or hidden) and a bell when the screen rang one since last time.
    void update(const con::Screen& screen, std::string& out);
    // What the terminal shows is unknown (start, resize, resume): the next update clears the
    // terminal and draws every cell, and sets the cursor's shape and visibility again (whoever
    // had the terminal since may have left them otherwise).
    void invalidate() {
        valid_ = false;
        cursor_visible_ = cursor_block_ = -1;
    }
    // Appends the notice shown while the terminal is too small to show the screen.
    void too_small_notice(int cols, int rows, std::string& out);

    // The fewest terminal rows that show the screen: one row short of it (80 x 24, the size
    // most terminals open at) still does, as the screen's first line is only ever a frame
    // line or blank.
    static constexpr int MIN_ROWS = con::HEIGHT - 1;
    // The terminal's height. With fewer rows than the screen, the screen's first line is left
    // out and the others go one row up, the cursor with them; with as many or more, the
    // screen fills the top rows. A change of the mapping redraws everything.
    void set_terminal_rows(int rows);

    // Styles a cell can have on the terminal.
    static constexpr uint8_t BOLD = 1, REVERSE = 2;
    // The style that shows attribute byte `attr`: 0x07 normal, 0x70 reverse, 0x0F bright.
    static uint8_t style_of(uint8_t attr);

private:
    struct Shown {
        uint8_t ch = ' ';
        uint8_t style = 0;
        bool operator==(const Shown&) const = default;
    };
    void clear(std::string& out);
    void move_to(int x, int y, std::string& out);
    void set_style(uint8_t style, std::string& out);
    void put(int x, int y, Shown cell, std::string& out);
    void scroll_moved_rows(const con::Screen& screen, std::string& out);
    // The screen's cells shown on terminal row `row` (0-based).
    const con::Cell* screen_row(const con::Screen& screen, int row) const {
        return screen.cells[row + first_line_];
    }
    int shown_rows() const { return con::HEIGHT - first_line_; }  // terminal rows the screen takes

    bool linux_console_;
    bool valid_ = false;
    int first_line_ = 0;  // the screen line (0-based) shown on the terminal's first row
    Shown shown_[con::HEIGHT][con::WIDTH];  // by terminal row
    int cx_ = -1, cy_ = -1;                 // where the terminal's cursor is (0-based), -1 unknown
    int style_ = -1;                        // the terminal's current style, -1 unknown
    int cursor_visible_ = -1, cursor_block_ = -1;  // -1 unknown
    int bells_ = -1;                               // Screen::bells at the last update
};

}  // namespace platform
