// SPDX-License-Identifier: GPL-3.0-or-later
// The console backend of the Windows half: the screen written to the console as cells (the
// code page 437 characters as their Unicode ones, the attribute bytes as the console's own
// colours, which are the PC's), the console's key events turned into BIOS key words, the
// window's size followed for the 24-row rule and the too-small notice, and every wait made on
// the console's input handle, with no time-out of its own.
#pragma once

#include <windows.h>

#include <deque>
#include <span>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/windows/console_io.h"

namespace platform::win {

class ConsoleBackend final : public Backend {
public:
    // `quit_event`: an event that, once signalled, ends every wait with the call of `on_quit`
    // (the console's window closed, the user logged off); null for none.
    ConsoleBackend(ConsoleIo& io, bool application_keypad, HANDLE quit_event = nullptr,
                   void (*on_quit)() = nullptr);

    void present(const con::Screen& screen) override;
    void wait_input(int timeout_ms, std::deque<Key>& keys) override;
    void wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) override;
    long long clock_seconds() override;
    int ms_until_clock(long long second) override;

    // What the console shows is unknown (start, a child program had it): the next present
    // writes every cell.
    void invalidate() { valid_ = false; }
    // The fewest rows that show the screen: one short of it still does, as the screen's first
    // line is only ever a frame line or blank.
    static constexpr int MIN_ROWS = con::HEIGHT - 1;
    bool too_small() const { return too_small_; }

private:
    void read_size();
    void draw_notice();
    void take_input(std::deque<Key>& keys);
    int shown_rows() const { return con::HEIGHT - first_line_; }

    ConsoleIo& io_;
    bool application_keypad_;
    HANDLE quit_event_;
    void (*on_quit_)();
    const con::Screen* last_screen_ = nullptr;
    bool valid_ = false;
    bool too_small_ = false;
    bool size_asked_ = false;  // the console was asked once for the screen's 80 x 25
    COORD size_{0, 0};
    int first_line_ = 0;  // the screen line (0-based) shown on the console's first row
    con::Cell shown_[con::HEIGHT][con::WIDTH];  // by console row
    int cursor_x_ = -1, cursor_y_ = -1;
    DWORD cursor_percent_ = 0;
    int cursor_visible_ = -1;
    int bells_ = -1;
};

}  // namespace platform::win
