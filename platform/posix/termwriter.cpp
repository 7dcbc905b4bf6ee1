// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/termwriter.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {

namespace {

std::string number(int n) {
    return std::to_string(n);
}

// CSI n <final>, with n left out where it is 1 (the default).
std::string csi_count(int n, char final) {
    return "\x1b[" + (n > 1 ? number(n) : std::string()) + final;
}

}  // namespace

uint8_t TermWriter::style_of(uint8_t attr) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    uint8_t style = 0;
    if (fg & 0x08) style |= BOLD;
    if (bg > (fg & 0x07)) style |= REVERSE;  // the background brighter than the text
    return style;
}

void TermWriter::clear(std::string& out) {
    set_style(0, out);
    out += "\x1b[H\x1b[2J";
    cx_ = cy_ = 0;
    for (auto& row : shown_)
        for (auto& c : row) c = Shown{};
    valid_ = true;
}

// Moves the terminal's cursor to (x, y) with the fewest bytes: an absolute position, or a move
// up or down (LF for one row) followed by one along the row (CR, forward, back, or writing
// again the cells that are already there).
void TermWriter::move_to(int x, int y, std::string& out) {
    if (cx_ == x && cy_ == y) return;
    std::string best = x == 0 && y == 0 ? "\x1b[H"
                       : x == 0         ? "\x1b[" + number(y + 1) + "H"
                                        : "\x1b[" + number(y + 1) + ";" + number(x + 1) + "H";
    if (cy_ >= 0) {
        std::string vertical = y == cy_       ? ""
                               : y == cy_ + 1 ? "\n"
                               : y > cy_      ? csi_count(y - cy_, 'B')
                                              : csi_count(cy_ - y, 'A');
        // Along row y from column `from` to x: forward, or the cells there written again.
        auto forward = [&](int from) {
            std::string move = x > from ? csi_count(x - from, 'C') : "";
            std::string again;
            bool same_style = style_ >= 0;
            for (int i = from; i < x && same_style; ++i) {
                same_style = shown_[y][i].style == style_;
                again += cp437_utf8(shown_[y][i].ch);
            }
            return same_style && again.size() < move.size() ? again : move;
        };
        std::string horizontal = "\r" + forward(0);
        if (cx_ >= 0 && x >= cx_) {
            std::string f = forward(cx_);
            if (f.size() < horizontal.size()) horizontal = f;
        }
        if (cx_ >= 0 && x < cx_) {
            std::string back = csi_count(cx_ - x, 'D');
            if (back.size() < horizontal.size()) horizontal = back;
        }
        if (vertical.size() + horizontal.size() < best.size()) best = vertical + horizontal;
    }
    out += best;
    cx_ = x;
    cy_ = y;
}

void TermWriter::set_style(uint8_t style, std::string& out) {
    if (style_ == style) return;
    std::string params;
    uint8_t add = style;
    if (style_ < 0 || (style_ & ~style) != 0) {
        params = style ? "0" : "";  // something must go: reset, then set what is wanted
    } else {
        add = static_cast<uint8_t>(style & ~style_);
    }
    if (add & BOLD) params += params.empty() ? "1" : ";1";
    if (add & REVERSE) params += params.empty() ? "7" : ";7";
    out += "\x1b[" + params + "m";
    style_ = style;
}

void TermWriter::put(int x, int y, Shown cell, std::string& out) {
    move_to(x, y, out);
    set_style(cell.style, out);
    out += cp437_utf8(cell.ch);
    shown_[y][x] = cell;
    // At the right margin the terminals disagree on where the cursor stays.
    cx_ = x + 1 < con::WIDTH ? x + 1 : -1;
}

// A block of whole rows that moved one line up or down (a table scrolling by one line) is
// moved on the terminal as well, inside a scrolling region, instead of being written again;
// the cell diff then writes only the line that came in.
void TermWriter::scroll_moved_rows(const con::Screen& screen, std::string& out) {
    constexpr int MIN_ROWS = 4;  // below this, writing the rows again costs about as much
    const int height = shown_rows();
    auto same = [&](int y, int shown_y) {
        const con::Cell* row = screen_row(screen, y);
        for (int x = 0; x < con::WIDTH; ++x) {
            const con::Cell& c = row[x];
            if (Shown{c.ch == 0 ? uint8_t(' ') : c.ch, style_of(c.attr)} != shown_[shown_y][x])
                return false;
        }
        return true;
    };
    for (int d : {1, -1}) {  // 1: row y of the screen is shown at y + 1 (moved up)
        int top = -1, rows = 0;
        for (int y = 0; y < height;) {
            // A run of rows that moved; only its rows that changed need to be in the region.
            int len = 0, changed = 0, first = -1, last = -1;
            while (y + len < height && y + len + d >= 0 && y + len + d < height &&
                   same(y + len, y + len + d)) {
                if (!same(y + len, y + len)) {
                    ++changed;
                    if (first < 0) first = y + len;
                    last = y + len;
                }
                ++len;
            }
            if (changed >= MIN_ROWS && last - first + 1 > rows) {
                top = first;
                rows = last - first + 1;
            }
            y += len > 0 ? len : 1;
        }
        if (top < 0) continue;
        // The region takes in the line that leaves it; LF on its bottom line or RI on its top
        // line moves it by one, which every VT100-like terminal does.
        int first = d == 1 ? top : top - 1, last = d == 1 ? top + rows : top + rows - 1;
        set_style(0, out);
        out += "\x1b[" + number(first + 1) + ";" + number(last + 1) + "r";
        out += "\x1b[" + number((d == 1 ? last : first) + 1) + "H";
        out += d == 1 ? "\n" : "\x1bM";
        out += "\x1b[r";
        cx_ = cy_ = -1;
        if (d == 1) {
            for (int y = first; y < last; ++y) std::copy_n(shown_[y + 1], con::WIDTH, shown_[y]);
            std::fill_n(shown_[last], con::WIDTH, Shown{});
        } else {
            for (int y = last; y > first; --y) std::copy_n(shown_[y - 1], con::WIDTH, shown_[y]);
            std::fill_n(shown_[first], con::WIDTH, Shown{});
        }
        return;
    }
}

void TermWriter::update(const con::Screen& screen, std::string& out) {
    if (!valid_)
        clear(out);
    else
        scroll_moved_rows(screen, out);
    for (int y = 0; y < shown_rows(); ++y)
        for (int x = 0; x < con::WIDTH; ++x) {
            const con::Cell& c = screen_row(screen, y)[x];
            Shown want{c.ch == 0 ? uint8_t(' ') : c.ch, style_of(c.attr)};
            if (want != shown_[y][x]) put(x, y, want, out);
        }

    if (screen.cursor_shape & 0x2000) {  // the BIOS "cursor off" bit
        if (cursor_visible_ != 0) out += "\x1b[?25l";
        cursor_visible_ = 0;
    } else {
        const con::text_info& i = screen.info;
        int x = std::clamp(i.winleft + i.curx - 2, 0, con::WIDTH - 1);
        int y = std::clamp(i.wintop + i.cury - 2 - first_line_, 0, shown_rows() - 1);
        move_to(x, y, out);
        int block = ((screen.cursor_shape >> 8) & 0x1F) < 6 ? 1 : 0;  // starts high in the cell
        if (cursor_block_ != block) {
            if (linux_console_)
                out += block ? "\x1b[?6c" : "\x1b[?2c";
            else
                out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the PC's cursor
            cursor_block_ = block;
        }
        if (cursor_visible_ != 1) out += "\x1b[?25h";
        cursor_visible_ = 1;
    }

    if (bells_ >= 0 && screen.bells > bells_) out += '\a';
    bells_ = screen.bells;
}

void TermWriter::set_terminal_rows(int rows) {
    int first_line = rows < con::HEIGHT ? 1 : 0;
    if (first_line == first_line_) return;
    first_line_ = first_line;
    invalidate();
}

void TermWriter::too_small_notice(int cols, int rows, std::string& out) {
    set_style(0, out);
    char text[96];
    std::snprintf(text, sizeof text,
                  "\x1b[H\x1b[2JTerminal too small:\r\n80 x 24 needed,\r\nnow %d x %d.", cols,
                  rows);
    out += text;
    cx_ = cy_ = -1;
    valid_ = false;
}

}  // namespace platform
