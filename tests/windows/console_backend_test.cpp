// SPDX-License-Identifier: GPL-3.0-or-later
// The console backend over a console of the test's own: input records go in, the waits the
// backend makes and the cells it writes come out. The editor runs on it as on the real console.
#include "platform/windows/console_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "edit.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "platform/windows/console_control.h"

using platform::Key;
using platform::win::ConsoleBackend;

namespace {

// Thrown when the program waits without limit and no input is left: it is idle.
struct Idle {};

class FakeConsole final : public platform::win::ConsoleIo {
public:
    struct Wait {
        std::vector<HANDLE> handles;
        DWORD timeout;
    };

    FakeConsole() {
        for (auto& row : shown) row.assign(80, L' ');
    }

    static INPUT_RECORD key(WORD vk, wchar_t typed = 0, DWORD state = 0, WORD repeat = 1) {
        INPUT_RECORD r{};
        r.EventType = KEY_EVENT;
        r.Event.KeyEvent = {TRUE, repeat, vk, 0, {typed}, state};
        return r;
    }
    static INPUT_RECORD resize(SHORT cols, SHORT rows) {
        INPUT_RECORD r{};
        r.EventType = WINDOW_BUFFER_SIZE_EVENT;
        r.Event.WindowBufferSizeEvent.dwSize = {cols, rows};
        return r;
    }
    // Records that arrive together, at the next wait that waits at all (as a person types
    // while the program waits).
    void type(std::vector<INPUT_RECORD> batch) { typed.push_back(std::move(batch)); }
    // Row y (0-based) of what the console shows.
    std::string row(int y) const { return std::string(shown[y].begin(), shown[y].end()); }

    HANDLE input_handle() override { return INPUT; }
    DWORD wait(DWORD count, const HANDLE* handles, DWORD timeout_ms) override {
        waits.push_back({std::vector<HANDLE>(handles, handles + count), timeout_ms});
        if (!input.empty()) return WAIT_OBJECT_0;
        if (!typed.empty() && timeout_ms != 0) {
            input.assign(typed.front().begin(), typed.front().end());
            typed.pop_front();
            return WAIT_OBJECT_0;
        }
        if (signalled >= 0) return WAIT_OBJECT_0 + static_cast<DWORD>(signalled);
        if (timeout_ms == INFINITE) throw Idle{};
        return WAIT_TIMEOUT;
    }
    bool read_input(INPUT_RECORD* records, DWORD max, DWORD& got) override {
        got = 0;
        while (!input.empty() && got < max) {
            records[got] = input.front();
            if (records[got].EventType == WINDOW_BUFFER_SIZE_EVENT)
                size = records[got].Event.WindowBufferSizeEvent.dwSize;
            ++got;
            input.pop_front();
        }
        return true;
    }
    COORD window_size() override { return size; }
    void ask_for_size(COORD wanted) override {
        asked.push_back(wanted);
        size = {std::min(wanted.X, largest.X), std::min(wanted.Y, largest.Y)};
    }
    void write_cells(const CHAR_INFO* cells, COORD from, SMALL_RECT area) override {
        ++writes;
        for (int y = area.Top; y <= area.Bottom; ++y)
            for (int x = area.Left; x <= area.Right; ++x) {
                WCHAR c = cells[y * from.X + x].Char.UnicodeChar;
                shown[y][x] = c < 0x80 ? static_cast<char>(c) : '#';
            }
    }
    void set_cursor(COORD at, DWORD, bool visible) override {
        cursor = at;
        cursor_visible = visible;
    }
    void bell() override { ++bells; }

    static inline const HANDLE INPUT = reinterpret_cast<HANDLE>(0x1234);
    std::deque<INPUT_RECORD> input;               // there now
    std::deque<std::vector<INPUT_RECORD>> typed;  // still to come
    std::vector<Wait> waits;
    int signalled = -1;  // the index of a handle that is signalled, -1 for none
    COORD size{80, 25};
    COORD largest{200, 60};    // the largest window the console allows
    std::vector<COORD> asked;  // the sizes the backend asked for
    std::vector<char> shown[25];
    int writes = 0, bells = 0;
    COORD cursor{0, 0};
    bool cursor_visible = false;
};

class ConsoleBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        con::screen() = {};
        kbd::reset();
    }
    void TearDown() override {
        platform::set_backend(nullptr);
        kbd::reset();
    }
    FakeConsole console;
};

TEST_F(ConsoleBackendTest, IdleOnTheChannelScreenTheWaitIsOnTheInputWithNoTimeOut) {
    ConsoleBackend backend(console, false);
    platform::set_backend(&backend);
    set_profile(UHF_PROFILE);
    console.type({FakeConsole::key(VK_RETURN, L'\r')});  // ends the title screen
    char name[] = "qt74x";
    char* argv[] = {name, nullptr};
    bool idle = false;
    try {
        start_editor(1, argv);
        for (;;) main_loop_pass();
    } catch (Idle&) {
        idle = true;
    }
    ASSERT_TRUE(idle);
    // The title screen's wait is one with the time-out the program asked for (its 5 seconds).
    ASSERT_GE(console.waits.size(), 2u);
    EXPECT_LE(console.waits.front().timeout, 5000u);
    const FakeConsole::Wait& last = console.waits.back();
    EXPECT_EQ(last.timeout, INFINITE);
    ASSERT_EQ(last.handles.size(), 1u);
    EXPECT_EQ(last.handles[0], FakeConsole::INPUT);
    EXPECT_NE(console.row(1).find("QT-741 CH Data Editor"), std::string::npos) << console.row(1);
    EXPECT_NE(console.row(24).find("F1/Help Info"), std::string::npos) << console.row(24);
}

TEST_F(ConsoleBackendTest, KeysComeAsWordsAndARepeatedKeyAsManyPresses) {
    ConsoleBackend backend(console, false);
    console.type({FakeConsole::key(VK_F1), FakeConsole::key(VK_F1, 0, SHIFT_PRESSED),
                  FakeConsole::key(VK_DOWN, 0, ENHANCED_KEY, 3)});
    std::deque<Key> keys;
    backend.wait_input(-1, keys);
    std::vector<Key> want = {{key::F1}, {0x5400, true}, {key::DOWN}, {key::DOWN}, {key::DOWN}};
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), want);
    // With nothing typed a wait of the program's own time-out ends without keys.
    keys.clear();
    backend.wait_input(20, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_GT(console.waits.back().timeout, 0u);
    EXPECT_LE(console.waits.back().timeout, 20u);
}

TEST_F(ConsoleBackendTest, TheWindowsSizeDecidesWhatIsShown) {
    ConsoleBackend backend(console, false);
    con::gotoxy(1, 1);
    con::cputs("first line");
    con::gotoxy(1, 2);
    con::cputs("second line");
    con::gotoxy(5, 2);

    backend.present(con::screen());  // 80 x 25: the whole screen
    EXPECT_EQ(console.row(0).substr(0, 10), "first line");
    EXPECT_EQ(console.cursor.X, 4);
    EXPECT_EQ(console.cursor.Y, 1);

    // 80 x 24: the first line is left out and the rest goes one row up, the cursor with it.
    console.type({FakeConsole::resize(80, 24)});
    std::deque<Key> keys;
    backend.wait_input(10, keys);
    EXPECT_EQ(console.row(0).substr(0, 11), "second line");
    EXPECT_EQ(console.cursor.Y, 0);

    // Smaller: the notice, keys typed blind are dropped, and the screen comes back with room.
    console.type({FakeConsole::resize(79, 25), FakeConsole::key('A', L'a')});
    backend.wait_input(10, keys);
    EXPECT_TRUE(backend.too_small());
    EXPECT_EQ(console.row(0).substr(0, 17), "Window too small:");
    EXPECT_EQ(console.row(2).substr(0, 12), "now 79 x 25.");
    EXPECT_FALSE(console.cursor_visible);
    EXPECT_TRUE(keys.empty());
    console.type({FakeConsole::resize(80, 25)});
    backend.wait_input(10, keys);
    EXPECT_EQ(console.row(0).substr(0, 10), "first line");
    EXPECT_TRUE(console.cursor_visible);
}

TEST_F(ConsoleBackendTest, ASmallWindowIsAskedOnceForTheScreensSize) {
    struct Case {
        COORD start, largest;
        std::vector<std::pair<SHORT, SHORT>> asked;
        bool too_small;
    } cases[] = {
        {{80, 25}, {200, 60}, {}, false},            // big enough: nothing asked
        {{120, 40}, {200, 60}, {}, false},           // larger stays larger
        {{60, 20}, {200, 60}, {{80, 25}}, false},    // a small console window grows
        {{100, 20}, {200, 60}, {{100, 25}}, false},  // as wide as it was
        {{60, 20}, {60, 20}, {{80, 25}}, true},      // Windows Terminal: the notice
    };
    for (const Case& c : cases) {
        FakeConsole fake;
        fake.size = c.start;
        fake.largest = c.largest;
        ConsoleBackend backend(fake, false);
        backend.present(con::screen());
        std::vector<std::pair<SHORT, SHORT>> asked;
        for (COORD a : fake.asked) asked.push_back({a.X, a.Y});
        EXPECT_EQ(asked, c.asked) << c.start.X << " x " << c.start.Y;
        EXPECT_EQ(backend.too_small(), c.too_small) << c.start.X << " x " << c.start.Y;
        // Made smaller later by the user: not asked again.
        fake.type({FakeConsole::resize(70, 20)});
        std::deque<Key> keys;
        backend.wait_input(10, keys);
        EXPECT_EQ(fake.asked.size(), c.asked.size());
    }
}

TEST_F(ConsoleBackendTest, OnlyChangedRowsAreWrittenAgain) {
    ConsoleBackend backend(console, false);
    backend.present(con::screen());
    int writes = console.writes;
    backend.present(con::screen());
    EXPECT_EQ(console.writes, writes);  // nothing changed: nothing written
    con::gotoxy(3, 7);
    con::putch('x');
    backend.present(con::screen());
    EXPECT_EQ(console.writes, writes + 1);
    EXPECT_EQ(console.row(6)[2], 'x');
}

TEST_F(ConsoleBackendTest, AWatchedHandleEndsTheWaitAndTheQuitEventEndsTheProgram) {
    static int quits = 0;
    HANDLE quit = reinterpret_cast<HANDLE>(0x5678), job = reinterpret_cast<HANDLE>(0x9abc);
    ConsoleBackend backend(console, false, quit, [] { ++quits; });
    std::deque<Key> keys;
    platform::Watch watch[1] = {{job, 1, 0}};
    console.signalled = 2;  // input, quit event, then the watched handle
    backend.wait_events(-1, keys, watch);
    EXPECT_EQ(console.waits.back().handles, (std::vector<HANDLE>{FakeConsole::INPUT, quit, job}));
    EXPECT_NE(watch[0].revents, 0);
    EXPECT_EQ(quits, 0);
    console.signalled = 1;
    backend.wait_input(-1, keys);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(keys.empty());
}

TEST(ConsoleControl, CtrlCAndCtrlBreakLeaveTheProgramGoingOn) {
    // Handled (the system's default, the end of the program, is not taken) and at once.
    EXPECT_TRUE(platform::win::on_control_event(CTRL_C_EVENT));
    EXPECT_TRUE(platform::win::on_control_event(CTRL_BREAK_EVENT));
}

}  // namespace
