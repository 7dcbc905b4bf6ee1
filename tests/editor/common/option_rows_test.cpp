// SPDX-License-Identifier: GPL-3.0-or-later
// The option rows: their texts for every code, and how each one steps.
#include <string>
#include <vector>

#include "common/common.h"
#include "editor/common/option_codes.h"
#include "support/screen_fixture.h"

namespace {

// One blank, the label in 20 columns, the value in 9: the 30 columns of a row.
std::string row_text(const std::string& label, const std::string& value) {
    std::string s = " " + label;
    // resize() pads as well as cuts. "MONI key:" makes 10 characters with its leading blank and
    // gets 11 more, so every value starts at offset 21.
    s.resize(21, ' ');
    s += value;
    s.resize(30, ' ');
    return s;
}

// entry is the index into USER, and global points at the option's own byte, so a test can set a
// code and read the result without going through the row.
struct RowInfo {
    int entry;
    uint8_t* global;
    const char* label;
};

// Every option row with its global, in the entry order of the screen.
std::vector<RowInfo> option_rows() {
    return {
        {0, &LOWPTT, "Lower PTT key:"},
        {1, &SCANOP, "Scanning operation:"},
        {2, &TOBURST, "Tone burst:"},
        {4, &APOFLAG, "Auto power off:"},
        {5, &LCDDSP, "LCD Display:"},
        {6, &MONIKEY, "MONI key:"},
        {7, &LOWBATT, "Batt low indicator:"},
        {8, &PWRCHG, "Power change:"},
        {9, &KLFLKEY, "KL/FL:"},
        {10, &TSQCHG, "TSQ Status change:"},
        {11, &KLFLSW, "KL/FL Key:"},
        {14, &TOTTIME, "Time out timer:"},
        {15, &TUSTEP, "Tuning step:"},
        {16, &TOTPENA, "TOT Penalty:"},
        {17, &OVERWR, "Ch Data Overwrite:"},
        {20, &DTMF1ST, "DTMF 1st digit:"},
        {21, &RXFQEXP, "RX Freq. range:"},
        {22, &DTMFTXIT, "DTMF TX interval:"},
        {23, &TXFQEXP, "TX RX Freq. range:"},
        {24, &DTMFBUR, "DTMF burst delay:"},
        {25, &CONVMODE, "Forced Conv.mode:"},
    };
}

RowInfo info_of(int entry) {
    for (const RowInfo& r : option_rows())
        if (r.entry == entry) return r;
    // The empty result has a null global, which the callers write through, so entry must be one
    // from the list above.
    ADD_FAILURE() << "no option row " << entry;
    return {};
}

// Works one row at a time through the functions its USER entry names, dsp_func to draw and
// edit_func to take a key, with no screen loop around them.
class OptionRows : public ScreenTest {
protected:
    std::string drawn(int entry) {
        USER[entry].dsp_func(static_cast<int16_t>(entry));
        // Reads back the 30 columns the row owns, from locx to locx + 29, so the text can be
        // compared with row_text().
        return row(USER[entry].locy, USER[entry].locx, USER[entry].locx + 29);
    }
    // The key goes through the keyboard, so that the row sees its Shift state.
    void press(int entry, uint16_t word, bool shift = false) {
        type(word, shift);
        // Takes the queued word off again at once, so every press leaves the script empty for the
        // next one.
        USER[entry].edit_func(wait_key());
    }
};

struct TextCase {
    int entry;
    int code;
    const char* value;
};

// The time out timer counts in half minutes: 63 * 30 = 1890 seconds, shown as 31m30sec. Codes that
// stepping can't reach are listed too, such as 16 and 63 for the timer and 3 for KL/FL, because a
// row must have a text for them as well. Codes 0 and 1 of entry 25 share one text.
const TextCase TEXT_CASES[] = {
    {0, 0, "Low PTT"},   {0, 1, "Burst"},     {1, 0, "Enable"},     {1, 1, "Disable"},
    {2, 0, "Enable"},    {2, 1, "Disable"},   {4, 0, "Off"},        {4, 1, "On"},
    {5, 0, "Freq."},     {5, 1, "Ch."},       {6, 0, "Enable"},     {6, 1, "Disable"},
    {7, 0, "Off"},       {7, 1, "On"},        {8, 0, "Enable"},     {8, 1, "Disable"},
    {9, 0, "Normal"},    {9, 1, "KL"},        {9, 2, "FL"},         {9, 3, "Error"},
    {10, 0, "Enable"},   {10, 1, "Disable"},  {11, 0, "Enable"},    {11, 1, "Disable"},
    {14, 0, "Off"},      {14, 1, "0m30sec"},  {14, 2, "1m00sec"},   {14, 3, "1m30sec"},
    {14, 15, "7m30sec"}, {14, 16, "8m00sec"}, {14, 63, "31m30sec"}, {15, 0, "5KHz"},
    {15, 1, "10KHz"},    {15, 2, "12.5KHz"},  {15, 3, "15KHz"},     {15, 4, "20KHz"},
    {15, 5, "25KHz"},    {15, 6, "30KHz"},    {16, 0, "Off"},       {16, 1, "1sec"},
    {16, 5, "5sec"},     {16, 15, "15sec"},   {17, 0, "Enable"},    {17, 1, "Disable"},
    {20, 0, "60ms"},     {20, 1, "80ms"},     {20, 2, "160ms"},     {20, 3, "200ms"},
    {21, 0, "Default"},  {21, 1, "Expanded"}, {22, 0, "60ms"},      {22, 1, "80ms"},
    {22, 2, "160ms"},    {22, 3, "200ms"},    {23, 0, "Default"},   {23, 1, "Expanded"},
    {24, 0, "0.1s"},     {24, 1, "0.4s"},     {24, 2, "0.7s"},      {24, 3, "1.0s"},
    {25, 0, "Normal"},   {25, 1, "Normal"},   {25, 2, "Trunk"},     {25, 3, "Conv."},
};

}  // namespace

TEST_F(OptionRows, EveryCodeShowsItsText) {
    for (const TextCase& c : TEXT_CASES) {
        RowInfo r = info_of(c.entry);
        *r.global = static_cast<uint8_t>(c.code);
        // The whole width is compared, padding included. "Burst" is drawn over "Low PTT", so a row
        // that did not blank the rest of its value field would fail here.
        EXPECT_EQ(drawn(c.entry), row_text(r.label, c.value)) << r.label << " code " << c.code;
    }
}

TEST_F(OptionRows, DefaultsOnScreen) {
    dsp_com_all();
    // Two rows of 30 columns with a gap of two between them: the left one takes columns 10 to 39,
    // the right one 42 to 71.
    EXPECT_ROW(8, 10, " Lower PTT key:      Low PTT     Scanning operation: Enable   ");
    EXPECT_ROW(11, 10, " MONI key:           Enable      Batt low indicator: On       ");
    EXPECT_ROW(15, 10, " Time out timer:     Off         Tuning step:        5KHz     ");
    EXPECT_ROW(16, 10, " TOT Penalty:        5sec        Ch Data Overwrite:  Enable   ");
    EXPECT_ROW(18, 10, " DTMF 1st digit:     60ms        RX Freq. range:     Expanded ");
    EXPECT_ROW(20, 10, " DTMF burst delay:   0.4s        Forced Conv.mode:   Normal   ");
    // Empty cells draw nothing; the rows draw in the reverse look.
    EXPECT_ROW(9, 40, std::string(32, ' '));
    EXPECT_EQ(attr(10, 8), 0x70);
    // Column 71 is the last one of the right-hand row, and 72 must keep the normal look.
    EXPECT_EQ(attr(71, 20), 0x70);
    EXPECT_EQ(attr(72, 20), 0x07);
}

TEST_F(OptionRows, FirstVariantShowsDashesOnTheRowsItLacks) {
    QT740SW = 1;
    for (const RowInfo& r : option_rows()) {
        // With QT740SW set, a row whose qtsw is 1 keeps its label and shows eight dashes for its
        // value. The check runs both ways: the other rows must not show dashes.
        bool lacked = USER[r.entry].qtsw == 1;
        std::string text = drawn(r.entry);
        EXPECT_EQ(text.substr(21) == "-------- ", lacked) << r.label << ": " << text;
        EXPECT_EQ(text.substr(0, 21), row_text(r.label, "").substr(0, 21));
    }
    // The loop takes its expectation from the table itself and would also pass if no row were
    // marked, so these five entries are pinned down by number.
    for (int entry : {0, 20, 22, 24, 25}) EXPECT_EQ(USER[entry].qtsw, 1) << entry;
}

struct StepCase {
    int entry;
    int from;
    uint16_t key;
    bool shift;
    int to;
};

// The 16-step rows wrap by keeping the low four bits: 63 + 1 = 64 gives 0, and 63 - 1 = 62 gives
// 14. The bounded rows go back to the first or last valid code, so KL/FL steps from 3 to 0 or,
// with Shift, to 2. CONVMODE goes round 1, 2, 3 and treats 0 like 1, so no step leads to 0.
const StepCase STEP_CASES[] = {
    // 16-step wraps
    {14, 0, key::SPACE, false, 1},
    {14, 1, key::SPACE, false, 2},
    {14, 15, key::SPACE, false, 0},
    {14, 0, key::SPACE, true, 15},
    {14, 63, key::SPACE, false, 0},  // a code only an image brings leaves its range
    {14, 63, key::SPACE, true, 14},
    {16, 5, key::SPACE, false, 6},
    {16, 15, key::SPACE, false, 0},
    {16, 0, key::SPACE, true, 15},
    {16, 0, key::ENTER, true, 15},  // Enter steps back too while Shift is held
    // 4-step wraps
    {20, 3, key::SPACE, false, 0},
    {20, 0, key::SPACE, true, 3},
    {22, 3, key::ENTER, false, 0},
    {22, 0, key::SPACE, true, 3},
    {24, 1, key::SPACE, false, 2},
    {24, 0, key::SPACE, true, 3},
    // bounded wraps
    {9, 0, key::SPACE, false, 1},
    {9, 2, key::SPACE, false, 0},
    {9, 0, key::SPACE, true, 2},
    {9, 3, key::SPACE, false, 0},
    {9, 3, key::SPACE, true, 2},
    {15, 5, key::SPACE, false, 6},
    {15, 6, key::SPACE, false, 0},
    {15, 0, key::SPACE, true, 6},
    {15, 3, key::ENTER, false, 4},
    // the CONVMODE cycle
    {25, 0, key::SPACE, false, 2},
    {25, 1, key::SPACE, false, 2},
    {25, 2, key::SPACE, false, 3},
    {25, 3, key::SPACE, false, 1},
    {25, 0, key::SPACE, true, 3},
    {25, 1, key::SPACE, true, 3},
    {25, 3, key::SPACE, true, 2},
    {25, 2, key::SPACE, true, 1},
};

TEST_F(OptionRows, SteppingRules) {
    for (const StepCase& c : STEP_CASES) {
        RowInfo r = info_of(c.entry);
        *r.global = static_cast<uint8_t>(c.from);
        // The global was set just before, so a case doesn't depend on where the one before it
        // ended.
        press(c.entry, c.key, c.shift);
        EXPECT_EQ(*r.global, c.to) << r.label << " from " << c.from << (c.shift ? " with" : " no")
                                   << " shift, key " << std::hex << c.key;
    }
}

TEST_F(OptionRows, TogglesIgnoreShift) {
    // The rows with two codes. The other eight have more and are covered by the step cases, so a
    // new option row belongs in one of the two lists.
    const int toggles[] = {0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 17, 21, 23};
    for (int entry : toggles) {
        RowInfo r = info_of(entry);
        // Space takes 0 to 1 and Enter takes 1 back to 0, with Shift held or not.
        for (bool shift : {false, true}) {
            *r.global = 0;
            press(entry, key::SPACE, shift);
            EXPECT_EQ(*r.global, 1) << r.label;
            press(entry, key::ENTER, shift);
            EXPECT_EQ(*r.global, 0) << r.label;
        }
    }
}

TEST_F(OptionRows, OtherKeysChangeNothing) {
    const uint16_t keys[] = {0x1E61 /* a */, 0x1F53 /* S */, 0x0231 /* 1 */, key::TAB,
                             key::BACKSPACE, key::ESC,       key::F1,        key::F2,
                             key::F5,        key::HOME,      key::PGDN,      key::INS,
                             key::DEL,       0x1C0A /* Ctrl+Enter */};
    // Taken once and compared after every key. It holds all options, not just the row's own, so a
    // key that changed some other row's value is caught too.
    const std::vector<int> before = option_codes();
    for (const RowInfo& r : option_rows())
        for (uint16_t k : keys) {
            // Ctrl+Enter shares the scan code of Enter, but its character is 0x0A and not 0x0D, so
            // it must not step the row.
            press(r.entry, k);
            ASSERT_EQ(option_codes(), before) << r.label << " key " << std::hex << k;
        }
}

TEST_F(OptionRows, ShiftedSpaceWordStillSteps) {
    // Only the character byte of Space is looked at: a Space with another scan code counts.
    TUSTEP = 1;
    // The scan code is 0 here, where the Space key itself sends 0x39. The row still goes from code
    // 1 to 2.
    press(15, 0x0020);
    EXPECT_EQ(TUSTEP, 2);
}
