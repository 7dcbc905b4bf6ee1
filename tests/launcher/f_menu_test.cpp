// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/posix/keydecode.h"
#include "platform/screen.h"

namespace {

TEST(LauncherKeys, AcceptsOnlyTheDigitsOfBothKeyboardsAndEsc) {
    struct Case {
        uint16_t word;
        const char* command;  // "" = ends, nullptr = rings the bell
        const char* what;
    };
    const Case cases[] = {
        {0x0231, "qt34x", "1 on the main keyboard"},
        {0x4F31, "qt34x", "1 on the keypad, Num Lock on"},
        {0x0332, "qt74x", "2 on the main keyboard"},
        {0x5032, "qt74x", "2 on the keypad, Num Lock on"},
        {key::ESC, "", "Esc"},
        {key::END, nullptr, "1 on the keypad, Num Lock off"},
        {key::DOWN, nullptr, "2 on the keypad, Num Lock off"},
        {0x0221, nullptr, "! (Shift+1): same scan code as 1"},
        {0x0031, nullptr, "character 1 without a scan code"},
        {0x0433, nullptr, "3 on the main keyboard"},
        {0x5133, nullptr, "3 on the keypad"},
        {0x1E61, nullptr, "a"},
        {0x1051, nullptr, "Q"},
        {key::F1, nullptr, "F1"},
        {key::F10, nullptr, "F10"},
        {key::ENTER, nullptr, "Enter"},
        {key::SPACE, nullptr, "Space"},
        {0x0000, nullptr, "no key"},
    };
    for (const Case& c : cases) {
        const MenuKey* k = find_menu_key(c.word);
        if (!c.command) {
            EXPECT_EQ(k, nullptr) << c.what;
        } else {
            ASSERT_NE(k, nullptr) << c.what;
            EXPECT_STREQ(k->command ? k->command : "", c.command) << c.what;
        }
    }
}

// What the terminals send for the keys, through the decoder in the application keypad mode the
// launcher runs in, to what the launcher does with them.
TEST(LauncherKeys, FromTheTerminalsBytes) {
    struct Case {
        const char* bytes;
        const char* command;  // "" = ends, nullptr = rings the bell
        const char* what;
    };
    const Case cases[] = {
        {"1", "qt34x", "1 on the main keyboard"},
        {"2", "qt74x", "2 on the main keyboard"},
        {"\x1bOq", "qt34x", "keypad 1, application keypad"},
        {"\x1bOr", "qt74x", "keypad 2, application keypad"},
        {"\x1b[57400;129u", "qt34x", "kitty: keypad 1 with Num Lock"},
        {"\x1b[57401;129u", "qt74x", "kitty: keypad 2 with Num Lock"},
        {"\x1b[57424u", nullptr, "kitty: keypad 1 without Num Lock (End)"},
        {"\x1b[57420u", nullptr, "kitty: keypad 2 without Num Lock (Down)"},
        {"\x1b[F", nullptr, "keypad 1 without Num Lock: End"},
        {"\x1b[4~", nullptr, "keypad 1 without Num Lock: End, vt220 style"},
        {"\x1b[B", nullptr, "keypad 2 without Num Lock: Down"},
        {"\x1bOs", nullptr, "keypad 3, application keypad"},
        {"!", nullptr, "Shift+1"},
        {"q", nullptr, "letter"},
        {"\x1bOP", nullptr, "F1"},
        {"\x1b", "", "Esc"},
    };
    const platform::KeyDecodeOptions launcher{true};
    for (const Case& c : cases) {
        platform::Decoded d = platform::decode_key(c.bytes, launcher, true);
        ASSERT_EQ(d.kind, platform::Decoded::KEY) << c.what;
        EXPECT_EQ(d.length, std::string(c.bytes).size()) << c.what;
        const MenuKey* k = find_menu_key(d.key.word);
        if (!c.command) {
            EXPECT_EQ(k, nullptr) << c.what << std::hex << " gave " << d.key.word;
        } else {
            ASSERT_NE(k, nullptr) << c.what << std::hex << " gave " << d.key.word;
            EXPECT_STREQ(k->command ? k->command : "", c.command) << c.what;
        }
    }
}

class LauncherScreen : public ::testing::Test {
protected:
    void SetUp() override {
        con::screen() = {};
        kbd::reset();
        platform::set_backend(&term);
    }
    void TearDown() override {
        platform::set_backend(nullptr);
        kbd::reset();
    }

    // Runs the launcher; each editor run records its command, the bells rung so far, and
    // scribbles on the screen the way an editor's leftovers would.
    void run() {
        f_menu([this](const char* command) {
            runs.push_back(command);
            bells_at_run.push_back(con::screen().bells);
            // The editor is a process of its own: its output stays on the screen, but the
            // launcher's current attribute is its own.
            const int attr = con::screen().info.attribute;
            con::textattr(0x70);
            con::gotoxy(1, 1);
            con::cputs("left over from the editor");
            con::textattr(attr);
        });
    }

    static bool blank(int attr) {
        for (int y = 1; y <= con::HEIGHT; ++y)
            for (int x = 1; x <= con::WIDTH; ++x)
                if (con::cell_at(x, y) != con::Cell{' ', static_cast<uint8_t>(attr)}) return false;
        return true;
    }

    platform::HeadlessBackend term;
    std::vector<std::string> runs;
    std::vector<int> bells_at_run;
};

TEST_F(LauncherScreen, AsksInBrightWhiteOnTheStartBackgroundWithTheCursorAfterThePrompt) {
    con::textattr(0x17);  // the terminal was left light grey on blue
    // Look at the question while the launcher waits for its first key.
    struct Peek : platform::HeadlessBackend {
        std::vector<std::string> rows;
        std::vector<int> attrs, blank_attrs;
        int curx = 0, cury = 0;
        void present(const con::Screen& s) override {
            if (!rows.empty()) return;
            for (int y : {5, 6, 7, 20, 21}) rows.push_back(con::row_text(y));
            // The first and last character of each text.
            const int places[][3] = {{8, 51, 5}, {5, 12, 6}, {5, 12, 7}, {8, 31, 20}, {11, 24, 21}};
            for (const auto& [x1, x2, y] : places)
                for (int x : {x1, x2}) attrs.push_back(con::cell_at(x, y).attr);
            blank_attrs = {con::cell_at(1, 1).attr, con::cell_at(32, 20).attr};
            curx = s.info.curx;
            cury = s.info.cury;
        }
    } peek;
    peek.type(key::ESC);
    platform::set_backend(&peek);
    run();

    auto padded = [](int x, const std::string& text) {
        return std::string(x - 1, ' ') + text + std::string(80 - (x - 1) - text.size(), ' ');
    };
    ASSERT_EQ(peek.rows.size(), 5u);
    EXPECT_EQ(peek.rows[0], padded(8, "Please select the transceiver which you use."));
    EXPECT_EQ(peek.rows[1], padded(5, "1. QT341"));
    EXPECT_EQ(peek.rows[2], padded(5, "2. QT741"));
    EXPECT_EQ(peek.rows[3], padded(8, "Select no. or Alphabet ?"));
    EXPECT_EQ(peek.rows[4], padded(11, "Exit : ESC KEY"));
    for (int a : peek.attrs) EXPECT_EQ(a, 0x1F);
    // The first question is written on a screen cleared before the colour is set.
    EXPECT_EQ(peek.blank_attrs, (std::vector<int>{0x17, 0x17}));
    EXPECT_EQ(peek.curx, 32);
    EXPECT_EQ(peek.cury, 20);
    // Esc leaves a cleared screen in the colours found at start.
    EXPECT_TRUE(blank(0x17)) << platform::screen_dump();
    EXPECT_TRUE(runs.empty());
}

TEST_F(LauncherScreen, RunsTheChosenEditorsAndAsksAgainFromAClearedScreen) {
    term.type(0x1E61);    // a: bell
    term.type(key::F1);   // bell
    term.type(0x0231);    // 1: VHF editor
    term.type(0x5032);    // keypad 2: UHF editor
    term.type(key::END);  // keypad 1 with Num Lock off: bell
    term.type(0x4F31);    // keypad 1: VHF editor
    term.type(key::ESC);
    run();

    EXPECT_EQ(runs, (std::vector<std::string>{"qt34x", "qt74x", "qt34x"}));
    EXPECT_EQ(bells_at_run, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(key_code, key::ESC);
    EXPECT_TRUE(blank(0x07)) << platform::screen_dump();
    EXPECT_TRUE(term.script_done());
}

TEST_F(LauncherScreen, TheQuestionHidesWhatTheEditorLeftOnTheScreen) {
    term.type(0x0332);
    // The first wait after the editor shows the redrawn question.
    struct Peek : platform::HeadlessBackend {
        std::vector<std::string> first_rows;
        void present(const con::Screen&) override {
            if (++shown == 2) {
                first_rows = {con::row_text(1), con::row_text(5)};
                attr_1_1 = con::cell_at(1, 1).attr;
            }
        }
        int shown = 0, attr_1_1 = 0;
    } peek;
    peek.type(0x0332);
    peek.type(key::ESC);
    platform::set_backend(&peek);
    run();

    ASSERT_EQ(peek.first_rows.size(), 2u);
    EXPECT_EQ(peek.first_rows[0], std::string(80, ' '));
    EXPECT_EQ(peek.first_rows[1].substr(7, 44), "Please select the transceiver which you use.");
    EXPECT_EQ(peek.attr_1_1, 0x0F);
    EXPECT_EQ(runs, (std::vector<std::string>{"qt74x"}));
}

}  // namespace
