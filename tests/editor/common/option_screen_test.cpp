// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit option data" pop-up: its look, the cursor's walk and what its keys do.
#include <vector>

#include "common/common.h"
#include "editor/common/option_codes.h"
#include "support/screen_fixture.h"

namespace {

// Feeds scripted keys to edit_common and checks what is left on the screen and in the option
// globals. Tests that look at the open screen type their keys first and then call
// run_until_waiting, which ends the run when the script is used up; highlighted finds the cursor
// by its colour. Tests that type a leaving key call edit_common directly. Settings outlast a run,
// so tests that change them and run again call reset_editor_globals in between.
class OptionScreen : public ScreenTest {
protected:
    // Runs the screen on the keys typed so far and stops it where it waits for the next one.
    void run_until_waiting() {
        try {
            edit_common();
            // Reached when a key in the script closes the screen, which would leave the caller
            // nothing to inspect. FAIL returns from the enclosing function, so that function has
            // to stay void.
            FAIL() << "the option screen returned";
        } catch (const platform::ScriptExhausted&) {
        }
    }

    // The entry drawn in the highlight; -1 unless exactly one is.
    static int highlighted() {
        int found = -1;
        for (int i = 0; i < USER_ROWS; ++i) {
            if (USER[i].dsp_func == nullptr) continue;
            if (attr(USER[i].locx, USER[i].locy) == 0x07) {
                if (found >= 0) return -1;
                found = i;
            }
        }
        return found;
    }

    // Where the cursor stands after each of n presses of `k`, from the start.
    std::vector<int> walk(uint16_t k, int n) {
        std::vector<int> seen;
        for (int presses = 0; presses <= n; ++presses) {
            // Press counts 0 to n are replayed in full, n + 1 runs in all. Clearing first keeps a
            // highlight left by the run before from being counted.
            con::screen() = {};
            for (int p = 0; p < presses; ++p) type(k);
            run_until_waiting();
            seen.push_back(highlighted());
        }
        return seen;
    }
};

}  // namespace

TEST_F(OptionScreen, LooksAsItShould) {
    run_until_waiting();
    EXPECT_ROW(7, 8, "\xDA\xC4\xC4 Edit option data \xC4");
    EXPECT_EQ(con::cell_at(73, 7).ch, 0xBF);
    EXPECT_EQ(con::cell_at(8, 21).ch, 0xC0);
    EXPECT_EQ(con::cell_at(73, 21).ch, 0xD9);
    EXPECT_ROW(8, 8, "\xB3  Lower PTT key:      Low PTT     Scanning operation: Enable    \xB3");
    EXPECT_ROW(25, 1,
               " F1/Help Info        F2/                 F3/                 F4/Return Editor   ");
    EXPECT_EQ(highlighted(), 0);
    // An item is 30 columns wide from column 10, so the highlight ends at 39 and column 40 has the
    // normal look.
    EXPECT_EQ(attr(39, 8), 0x07);
    EXPECT_EQ(attr(40, 8), 0x70);
}

TEST_F(OptionScreen, EscAndF4KeepTheChangesAndRestoreTheScreen) {
    for (uint16_t leave : {key::ESC, key::F4}) {
        reset_editor_globals();
        con::screen() = {};
        con::screen().cells[10][20].ch = 'Z';  // under the box
        type(key::SPACE);                      // Lower PTT key -> Burst
        type(key::DOWN);
        type(key::SPACE);  // Tone burst -> Disable
        type(leave);
        edit_common();
        EXPECT_EQ(LOWPTT, 1);
        EXPECT_EQ(TOBURST, 1);
        // cells counts from zero with the row first, cell_at from one with the column first:
        // cells[10][20] is cell_at(21, 11).
        EXPECT_EQ(con::cell_at(21, 11).ch, 'Z');
        EXPECT_TRUE(term.script_done());
    }
}

TEST_F(OptionScreen, ColumnWalkOnTheSecondVariant) {
    const std::vector<int> down = {0, 2, 4, 6, 8,  10, 14, 16, 20, 22, 24,
                                   1, 5, 7, 9, 11, 15, 17, 21, 23, 25, 0};
    EXPECT_EQ(walk(key::DOWN, 21), down);
    const std::vector<int> up = {0,  25, 23, 21, 17, 15, 11, 9, 7, 5, 1,
                                 24, 22, 20, 16, 14, 10, 8,  6, 4, 2, 0};
    EXPECT_EQ(walk(key::UP, 21), up);
    const std::vector<int> right = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11,
                                    14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 0};
    EXPECT_EQ(walk(key::RIGHT, 21), right);
    const std::vector<int> left = {0,  25, 24, 23, 22, 21, 20, 17, 16, 15, 14,
                                   11, 10, 9,  8,  7,  6,  5,  4,  2,  1,  0};
    EXPECT_EQ(walk(key::LEFT, 21), left);
}

TEST_F(OptionScreen, ColumnWalkSkipsTheRowsTheFirstVariantLacks) {
    QT740SW = 1;
    // Entries 0, 20, 22, 24 and 25 drop out, which leaves 16 stops and makes 2 the starting one.
    const std::vector<int> down = {2, 4, 6, 8, 10, 14, 16, 1, 5, 7, 9, 11, 15, 17, 21, 23, 2};
    EXPECT_EQ(walk(key::DOWN, 16), down);
    const std::vector<int> up = {2, 23, 21, 17, 15, 11, 9, 7, 5, 1, 16, 14, 10, 8, 6, 4, 2};
    EXPECT_EQ(walk(key::UP, 16), up);
    const std::vector<int> right = {2, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 21, 23, 1, 2};
    EXPECT_EQ(walk(key::RIGHT, 16), right);
    const std::vector<int> left = {2, 1, 23, 21, 17, 16, 15, 14, 11, 10, 9, 8, 7, 6, 5, 4, 2};
    EXPECT_EQ(walk(key::LEFT, 16), left);
    // The lacked rows still show, as dashes, in the normal look.
    EXPECT_ROW(20, 10, " DTMF burst delay:   -------- ");
    EXPECT_EQ(attr(10, 20), 0x70);
}

TEST_F(OptionScreen, UpFromScanningOperation) {
    type(key::RIGHT);  // Scanning operation
    type(key::UP);
    run_until_waiting();
    EXPECT_EQ(highlighted(), 24);  // DTMF burst delay

    reset_editor_globals();
    QT740SW = 1;
    // The cursor starts on 2 in this variant, so LEFT reaches 1, where RIGHT would go to 4.
    type(key::LEFT);  // Scanning operation
    type(key::UP);
    run_until_waiting();
    EXPECT_EQ(highlighted(), 16);  // TOT Penalty
}

TEST_F(OptionScreen, TotPenaltyCountsUpToFifteenThenOff) {
    for (int i = 0; i < 7; ++i) type(key::DOWN);  // TOT Penalty
    // Ten presses take the value from 5 to 15, one second at a time; the eleventh, below, turns it
    // off.
    for (int i = 0; i < 10; ++i) type(key::SPACE);
    run_until_waiting();
    EXPECT_ROW(16, 10, " TOT Penalty:        15sec    ");
    EXPECT_EQ(TOTPENA, 15);

    con::screen() = {};
    reset_editor_globals();
    for (int i = 0; i < 7; ++i) type(key::DOWN);
    for (int i = 0; i < 11; ++i) type(key::SPACE);
    run_until_waiting();
    EXPECT_ROW(16, 10, " TOT Penalty:        Off      ");
}

TEST_F(OptionScreen, TimeOutTimerForwardAndBack) {
    for (int i = 0; i < 6; ++i) type(key::DOWN);  // Time out timer
    type(key::SPACE);
    run_until_waiting();
    EXPECT_ROW(15, 10, " Time out timer:     0m30sec  ");
    EXPECT_EQ(TOTTIME, 1);

    reset_editor_globals();
    for (int i = 0; i < 6; ++i) type(key::DOWN);
    type(key::SPACE);
    type(key::SPACE);
    run_until_waiting();
    EXPECT_ROW(15, 10, " Time out timer:     1m00sec  ");

    reset_editor_globals();
    for (int i = 0; i < 6; ++i) type(key::DOWN);
    // The second argument makes SPACE step back: from Off it wraps to 15 half minutes, which is
    // 7m30sec.
    type(key::SPACE, true);
    run_until_waiting();
    EXPECT_ROW(15, 10, " Time out timer:     7m30sec  ");
}

TEST_F(OptionScreen, TuningStepRunsThroughItsSteps) {
    const char* const steps[] = {"10KHz", "12.5KHz", "15KHz", "20KHz", "25KHz", "30KHz", "5KHz"};
    for (int n = 1; n <= 7; ++n) {
        reset_editor_globals();
        for (int i = 0; i < 12; ++i) type(key::RIGHT);  // Tuning step
        for (int i = 0; i < n; ++i) type(key::SPACE);
        run_until_waiting();
        // The value field is nine columns wide, so the expected name is padded and cut to nine.
        // The seventh press wraps round to 5KHz, the starting value.
        EXPECT_EQ(row(15, 63, 71), (std::string(steps[n - 1]) + "         ").substr(0, 9));
    }
    reset_editor_globals();
    for (int i = 0; i < 12; ++i) type(key::RIGHT);
    type(key::SPACE, true);
    run_until_waiting();
    EXPECT_ROW(15, 42, " Tuning step:        30KHz    ");
    EXPECT_EQ(TUSTEP, 6);
}

TEST_F(OptionScreen, OtherKeysChangeNothing) {
    const std::vector<int> before = option_codes();
    type_text("x5q");
    type(key::TAB);
    type(key::BACKSPACE);
    type(key::F2);
    type(key::F3);
    type(key::HOME);
    type(key::ESC);
    edit_common();
    EXPECT_EQ(option_codes(), before);
}

TEST_F(OptionScreen, HelpKeyLeavesTheSettingsAlone) {
    type(key::F1);
    type(key::ESC);  // closes the help window, or the screen when there is none
    // With no help window the first ESC closes the screen and this one stays unread, so the test
    // does not ask whether the script was used up.
    type(key::ESC);
    edit_common();
    EXPECT_EQ(LOWPTT, 0);
}
