// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/console_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/cp437.h"
#include "platform/ms_left.h"
#include "platform/windows/console_keys.h"

namespace platform::win {

namespace {

using Clock = std::chrono::steady_clock;

// Input records taken at a time; a wait takes every one that is there before it waits again.
constexpr DWORD RECORDS_AT_ONCE = 64;
// What a wait watches besides the console and the quit event; a command run watches four.
constexpr size_t WATCH_MAX = 8;
// The cursor's height in the cell: the PC's underline and its block.
constexpr DWORD CURSOR_UNDERLINE_PERCENT = 25, CURSOR_BLOCK_PERCENT = 100;

CHAR_INFO char_info(const con::Cell& c) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(cp437_code_point(c.ch == 0 ? ' ' : c.ch));
    info.Attributes = c.attr;  // the console's colour bits are the PC's attribute bits
    return info;
}

}  // namespace

ConsoleBackend::ConsoleBackend(ConsoleIo& io, bool application_keypad, HANDLE quit_event,
                               void (*on_quit)())
    : io_(io),
      application_keypad_(application_keypad),
      quit_event_(quit_event),
      on_quit_(on_quit) {}

void ConsoleBackend::read_size() {
    COORD size = io_.window_size();
    // A console started from a shortcut or by Windows Terminal may be smaller than the screen:
    // once, at the start, it is asked for 80 x 25. Later a window made smaller by the user
    // stays so (and shows the notice).
    if (!size_asked_) {
        size_asked_ = true;
        if (size.X < con::WIDTH || size.Y < con::HEIGHT) {
            io_.ask_for_size(
                {std::max<SHORT>(size.X, con::WIDTH), std::max<SHORT>(size.Y, con::HEIGHT)});
            size = io_.window_size();
        }
    }
    if (size.X == size_.X && size.Y == size_.Y) return;
    size_ = size;
    too_small_ = size.X < con::WIDTH || size.Y < MIN_ROWS;
    first_line_ = size.Y < con::HEIGHT ? 1 : 0;
    valid_ = false;
}

// While the window is too small for the screen, it says so, on the rows it has.
void ConsoleBackend::draw_notice() {
    const SHORT cols = std::max<SHORT>(size_.X, 1), rows = std::max<SHORT>(size_.Y, 1);
    std::vector<CHAR_INFO> cells(static_cast<size_t>(cols) * rows, char_info(con::Cell{}));
    char lines[3][32];
    std::snprintf(lines[0], sizeof lines[0], "Window too small:");
    std::snprintf(lines[1], sizeof lines[1], "80 x 24 needed,");
    std::snprintf(lines[2], sizeof lines[2], "now %d x %d.", size_.X, size_.Y);
    for (int y = 0; y < 3 && y < rows; ++y)
        for (int x = 0; lines[y][x] && x < cols; ++x)
            cells[static_cast<size_t>(y) * cols + x].Char.UnicodeChar =
                static_cast<WCHAR>(lines[y][x]);
    io_.write_cells(cells.data(), {cols, rows},
                    {0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)});
    io_.set_cursor({0, 0}, CURSOR_UNDERLINE_PERCENT, false);
    cursor_visible_ = 0;
}

void ConsoleBackend::present(const con::Screen& screen) {
    last_screen_ = &screen;
    if (!valid_) read_size();
    if (too_small_) {
        if (!valid_) draw_notice();
        valid_ = true;
        return;
    }
    // The rows that changed go out as one block of cells.
    int top = -1, bottom = -1;
    for (int y = 0; y < shown_rows(); ++y) {
        const con::Cell* row = screen.cells[y + first_line_];
        if (valid_ && std::equal(row, row + con::WIDTH, shown_[y])) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    if (top >= 0) {
        static CHAR_INFO cells[con::HEIGHT][con::WIDTH];
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < con::WIDTH; ++x) {
                const con::Cell& c = screen.cells[y + first_line_][x];
                cells[y][x] = char_info(c);
                shown_[y][x] = c;
            }
        io_.write_cells(&cells[0][0], {con::WIDTH, con::HEIGHT},
                        {0, static_cast<SHORT>(top), con::WIDTH - 1, static_cast<SHORT>(bottom)});
    }
    if (!valid_) cursor_visible_ = -1;  // whoever had the console may have left it otherwise
    valid_ = true;

    bool visible = !(screen.cursor_shape & 0x2000);  // the BIOS "cursor off" bit
    const con::text_info& i = screen.info;
    int x = std::clamp(i.winleft + i.curx - 2, 0, con::WIDTH - 1);
    int y = std::clamp(i.wintop + i.cury - 2 - first_line_, 0, shown_rows() - 1);
    DWORD percent =
        ((screen.cursor_shape >> 8) & 0x1F) < 6 ? CURSOR_BLOCK_PERCENT : CURSOR_UNDERLINE_PERCENT;
    if (cursor_visible_ != visible ||
        (visible && (x != cursor_x_ || y != cursor_y_ || percent != cursor_percent_))) {
        io_.set_cursor({static_cast<SHORT>(x), static_cast<SHORT>(y)}, percent, visible);
        cursor_visible_ = visible;
        cursor_x_ = x;
        cursor_y_ = y;
        cursor_percent_ = percent;
    }
    if (bells_ >= 0 && screen.bells > bells_) io_.bell();
    bells_ = screen.bells;
}

// Takes every input record that is there: key presses into `keys` (dropped while the window
// is too small, as they are typed blind), a new window size redrawn at once.
void ConsoleBackend::take_input(std::deque<Key>& keys) {
    INPUT_RECORD records[RECORDS_AT_ONCE];
    for (;;) {
        DWORD got = 0;
        if (!io_.read_input(records, RECORDS_AT_ONCE, got)) {
            if (on_quit_) on_quit_();  // the console has gone
            return;
        }
        if (got == 0) return;
        for (DWORD r = 0; r < got; ++r) {
            const INPUT_RECORD& rec = records[r];
            if (rec.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                read_size();
                if (!valid_ && last_screen_) present(*last_screen_);
            } else if (rec.EventType == KEY_EVENT) {
                Key k = console_key(rec.Event.KeyEvent, application_keypad_);
                if (k.word == 0 || too_small_) continue;
                for (WORD n = std::max<WORD>(rec.Event.KeyEvent.wRepeatCount, 1); n > 0; --n)
                    keys.push_back(k);
            }
        }
    }
}

void ConsoleBackend::wait_input(int timeout_ms, std::deque<Key>& keys) {
    wait_events(timeout_ms, keys, {});
}

void ConsoleBackend::wait_events(int timeout_ms, std::deque<Key>& keys, std::span<Watch> watch) {
    HANDLE handles[2 + WATCH_MAX];
    DWORD count = 0;
    handles[count++] = io_.input_handle();
    if (quit_event_) handles[count++] = quit_event_;
    const DWORD first_watched = count;
    size_t watched = std::min(watch.size(), WATCH_MAX);
    for (size_t i = 0; i < watch.size(); ++i) {
        watch[i].revents = 0;
        if (i < watched) handles[count++] = watch[i].handle;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    const size_t before = keys.size();
    for (;;) {
        take_input(keys);
        if (keys.size() > before) return;
        DWORD wait = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(ms_left(deadline));
        DWORD r = io_.wait(count, handles, wait);
        if (r == WAIT_TIMEOUT) return;
        if (r < WAIT_OBJECT_0 || r >= WAIT_OBJECT_0 + count) {
            if (on_quit_) on_quit_();  // no wait can be made on the console: it has gone
            return;
        }
        DWORD which = r - WAIT_OBJECT_0;
        if (quit_event_ && handles[which] == quit_event_) {
            if (on_quit_) on_quit_();
            return;
        }
        if (which >= first_watched) {
            Watch& w = watch[which - first_watched];
            w.revents = w.events ? w.events : 1;
            return;
        }
    }
}

long long ConsoleBackend::clock_seconds() {
    return static_cast<long long>(std::time(nullptr));
}

int ConsoleBackend::ms_until_clock(long long second) {
    using namespace std::chrono;
    auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    long long left = second * 1000 - now;
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 86'400'000));
}

}  // namespace platform::win
