// SPDX-License-Identifier: GPL-3.0-or-later
// The column editors driven as the main loop drives them: the opening key goes to the editor,
// the rest of the keys come from the script.
#include "cedit/column_editors.h"

#include <cstring>
#include <vector>

#include "cedit/cedit.h"
#include "support/screen_fixture.h"

namespace {

class ColumnEditors : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        init_chdata();
        start_box();
        dsp_chall(0);
    }
    // Opens the cell with `first` and types `rest` (Enter is "\r").
    void enter(void (*editor)(uint16_t, int, int), int row, const std::string& keys) {
        for (size_t i = 1; i < keys.size(); ++i) type(platform::key_for_char(keys[i]));
        editor(platform::key_for_char(keys[0]), row, 0);
    }
    static std::string cell(int row, int cmdx, int width) {
        return con::row_text(row + 7, CH_COLUMN_X[cmdx], CH_COLUMN_X[cmdx] + width - 1);
    }
    void in_use(int ch, int32_t f = 438500000) {
        CHDATA[ch].delete_ = 0;
        CHDATA[ch].rxfq = CHDATA[ch].txfq = f;
    }
};

// ------------------------------------------------------------------ frequency entry

struct FreqCase {
    const char* keys;  // the opening key first, "\r" Enter, "\b" Backspace
    int32_t start;
    int step;
    int32_t expect;  // rxfq afterwards
};

class FreqEntry : public ColumnEditors, public ::testing::WithParamInterface<FreqCase> {};

TEST_P(FreqEntry, StoresTheRoundedValue) {
    const FreqCase& c = GetParam();
    in_use(0, c.start);
    TUSTEP = static_cast<uint8_t>(c.step);
    enter(edit_rxf, 0, c.keys);
    EXPECT_EQ(CHDATA[0].rxfq, c.expect) << c.keys;
    EXPECT_EQ(CHDATA[0].txfq, c.expect) << "a receive entry sets transmit too";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FreqEntry,
    ::testing::Values(FreqCase{"4385125\r", 446000000, 0, 438512500},
                      FreqCase{"438\r", 446000000, 0, 438000000},
                      FreqCase{".2\r", 438512500, 0, 438200000},  // MHz kept, decimals anew
                      FreqCase{"5.\r", 438512500, 0, 435000000},  // missing MHz from the old
                      FreqCase{"123456789\r\r", 438512500, 0, 438512500},  // 345.6789: out of band
                      FreqCase{"4\b\b", 438512500, 0, 438512500},        // emptied, then cancelled
                      FreqCase{"4385130\r", 400000000, 0, 438515000},    // 5 kHz raster
                      FreqCase{"4385025\r", 400000000, 0, 438505000},    // a half step rounds up
                      FreqCase{"4385130\r", 400000000, 2, 438512500},    // 12.5 kHz raster
                      FreqCase{"4385130\r", 400000000, 5, 438512500},    // 25 kHz uses 12.5
                      FreqCase{"4385100\r", 400000000, 2, 438510000},    // a 5 kHz multiple stays
                      FreqCase{"3999950\r\r", 438500000, 0, 438500000},  // below the band
                      FreqCase{"3999975\r", 438500000, 0, 400000000},    // rounds up into it
                      FreqCase{"5120000\r", 438500000, 0, 512000000},
                      FreqCase{"5120025\r\r", 438500000, 0, 438500000},  // 512.0050: above
                      FreqCase{"438\x1b", 446000000, 0, 446000000}));

TEST_F(ColumnEditors, NineDigitsScrollInFromTheRight) {
    in_use(0, 438512500);
    for (char c : std::string("23456789")) type(platform::key_for_char(c));
    type(key::ESC);
    edit_rxf(platform::key_for_char('1'), 0, 0);
    // The field showed 345.6789 before Esc; Esc leaves the value alone.
    EXPECT_EQ(cell(0, 1, 8), "345.6789");
    EXPECT_EQ(CHDATA[0].rxfq, 438512500);
}

TEST_F(ColumnEditors, BackspaceOnTheFirstDecimalClearsTheLastMegahertzDigit) {
    in_use(0, 438512500);
    type(key::BACKSPACE);
    type(key::ESC);
    edit_rxf(platform::key_for_char('.'), 0, 0);
    EXPECT_EQ(cell(0, 1, 8), "43 .    ");
}

// The open field as the keys left it, and the cursor on the place the next digit goes to.
TEST_F(ColumnEditors, FieldAsTyped) {
    struct {
        const char* keys;  // the opening key first, "\b" Backspace
        const char* field;
        int cursor;  // places from the field's first character
    } cases[] = {
        {".", "438.    ", 4},   // the megahertz kept, the cursor on the first decimal
        {"5.", "435.    ", 4},  // the missing megahertz digits from the old value
        {"43.", "443.    ", 4},       {"4385", "438.5   ", 5}, {"4\b", "   .    ", 0},  // emptied
        {"123456789", "345.6789", 7},  // the digits scroll in from the right
        {".\b", "43 .    ", 2},        // Backspace on the first decimal
    };
    for (auto& c : cases) {
        con::screen() = {};
        in_use(0, 438512500);
        try {
            enter(edit_rxf, 0, c.keys);
            FAIL() << c.keys;
        } catch (const platform::ScriptExhausted&) {
        }
        EXPECT_EQ(cell(0, 1, 8), c.field) << c.keys;
        EXPECT_EQ(con::wherex(), CH_COLUMN_X[1] + c.cursor) << c.keys;
        EXPECT_EQ(con::wherey(), 7) << c.keys;
        EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_UNDERLINE) << c.keys;
        EXPECT_EQ(attr(CH_COLUMN_X[1], 7), 0x07) << c.keys;
        EXPECT_EQ(CHDATA[0].rxfq, 438512500) << c.keys;
    }
}

TEST_F(ColumnEditors, NewReceiveFrequencySetsTheTransmitFrequencyToo) {
    in_use(0, 438500000);
    CHDATA[0].txfq = 446000000;
    CHDATA[0].txinh = 1;
    dsp_chall(0);
    type_text("40\r");
    edit_rxf(platform::key_for_char('4'), 0, 0);
    EXPECT_EQ(CHDATA[0].rxfq, 440000000);
    EXPECT_EQ(CHDATA[0].txfq, 440000000);
    EXPECT_EQ(CHDATA[0].txinh, 1) << "the inhibit stays";
    EXPECT_EQ(cell(0, 8, 8), "Tx off  ");
}

TEST_F(ColumnEditors, EnterOpenedFieldClosedEmptyIsCancelled) {
    int32_t f = 433000000;
    type(key::ENTER);
    EXPECT_EQ(edit_freqin("edit_fqrst", &f, 10, 10, key::ENTER), 1);
    EXPECT_EQ(f, 433000000);
}

TEST_F(ColumnEditors, OutOfBandShowsTheRangeMessage) {
    in_use(0);
    type_text("999950\r");
    try {
        edit_rxf(platform::key_for_char('3'), 0, 0);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_NE(dump().find("The Freq. entered exceeds the permitted max range."), std::string::npos)
        << dump();
}

TEST_F(ColumnEditors, VhfBandEdges) {
    use_family(VHF_PROFILE);
    init_chdata();
    in_use(0, 145000000);
    type_text("300000\r");
    edit_rxf(platform::key_for_char('1'), 0, 0);
    EXPECT_EQ(CHDATA[0].rxfq, 130000000);
    type_text("740000\r");
    edit_rxf(platform::key_for_char('1'), 0, 0);
    EXPECT_EQ(CHDATA[0].rxfq, 174000000);
    type_text("740050\r");
    type(key::ENTER);  // the range message
    edit_rxf(platform::key_for_char('1'), 0, 0);
    EXPECT_EQ(CHDATA[0].rxfq, 174000000);
    type_text("299950\r");
    type(key::ENTER);
    edit_rxf(platform::key_for_char('1'), 0, 0);
    EXPECT_EQ(CHDATA[0].rxfq, 174000000);
}

TEST_F(ColumnEditors, ReceiveEntryRepaintsTransmitCellAndRevivesEmptyChannel) {
    CHDATA[3].rxfq = CHDATA[3].txfq = 400000000;
    ASSERT_EQ(CHDATA[3].delete_, 1);
    type_text("385\r");
    edit_rxf(platform::key_for_char('4'), 3, 0);
    EXPECT_EQ(CHDATA[3].delete_, 0);
    EXPECT_EQ(cell(3, 8, 8), "438.5000");
    EXPECT_EQ(cell(3, 1, 8), "438.5000");
}

TEST_F(ColumnEditors, TransmitEntryClearsInhibitAndSpaceToggles) {
    in_use(0);
    CHDATA[0].txinh = 1;
    type_text("405\r");
    edit_txf(platform::key_for_char('4'), 0, 0);
    EXPECT_EQ(CHDATA[0].txfq, 440500000);
    EXPECT_EQ(CHDATA[0].rxfq, 438500000);
    EXPECT_EQ(CHDATA[0].txinh, 0);
    edit_txf(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].txinh, 1);
    EXPECT_EQ(cell(0, 8, 8), "Tx off  ");
    EXPECT_EQ(cell(0, 9, 5), "---.-");
}

TEST_F(ColumnEditors, SpaceOnReceiveCell) {
    edit_rxf(key::SPACE, 0, 0);  // channel 00 empties
    EXPECT_EQ(CHDATA[0].delete_, 1);
    EXPECT_EQ(cell(0, 1, 8), "---.----");
    edit_rxf(key::SPACE, 0, 0);  // and comes back with its frequencies
    EXPECT_EQ(CHDATA[0].delete_, 0);
    EXPECT_EQ(cell(0, 1, 8), "400.0000");
    edit_rxf(key::SPACE, 16, 25);  // VFO: nothing
    EXPECT_EQ(CHDATA[CH_VFO].delete_, 0);
}

// ------------------------------------------------------------------ tones and squelch

TEST_F(ColumnEditors, ToneMatching) {
    struct {
        const char* text;
        int old, expect;
    } cases[] = {
        {"125.0", 3, 18},  // shares "12" with 123.0 and 127.3; 123.0 is closer
        {"885.0", 3, 3},   // shares nothing: the old tone
        {" 00.0", 7, 7},   // too far from every tone
        {" 88.5", 0, 8},  {"254.0", 0, 49},
    };
    for (auto& c : cases) EXPECT_EQ(mach_tonecode(c.text, c.old), c.expect) << c.text;
}

TEST_F(ColumnEditors, TypedTonesFoundDirectly) {
    in_use(0);
    type_text("885\r");
    edit_dec(platform::key_for_char('0'), 0, 0);
    EXPECT_EQ(CHDATA[0].tdec, 1);
    EXPECT_EQ(CHDATA[0].tdecfq, 8);
    type_text("23\r");
    edit_dec(platform::key_for_char('1'), 0, 0);
    EXPECT_EQ(CHDATA[0].tdecfq, 18);
}

TEST_F(ColumnEditors, EnterOpensTheListAtTheCurrentTone) {
    in_use(0);
    CHDATA[0].tdecfq = 12;
    type(key::RIGHT);
    type(key::ENTER);
    edit_dec(key::ENTER, 0, 0);
    EXPECT_EQ(CHDATA[0].tdec, 1);
    EXPECT_EQ(CHDATA[0].tdecfq, 13);
}

// Typed tones that are no table text: the list opens at the nearest tone or at the old one,
// and Enter there takes it.
TEST_F(ColumnEditors, TypedTonesThatOpenTheList) {
    struct {
        const char* keys;  // the opening key first, "\r" Enter, "\b" Backspace
        int old, expect;
    } cases[] = {
        {"\r\r", 12, 12},      // Enter: the list at the current tone, Enter keeps it
        {"125\r\r", 3, 18},    // 125.0: nearest with the longest common start is 123.0
        {"885\r\r", 3, 3},     // 885.0: nothing in common, the old tone
        {"1\b\r\r", 7, 7},     // " 00.0" is near no tone
        {"1234\r\r", 7, 18},   // 123.4: four characters shared with 123.0
        {"12345\r\r", 7, 46},  // the digits scroll in: 234.5, nearest 233.6
    };
    for (auto& c : cases) {
        in_use(0);
        CHDATA[0].tdec = 0;
        CHDATA[0].tdecfq = static_cast<uint8_t>(c.old);
        enter(edit_dec, 0, c.keys);
        EXPECT_EQ(CHDATA[0].tdec, 1) << c.keys;
        EXPECT_EQ(CHDATA[0].tdecfq, c.expect) << c.keys;
    }
}

TEST_F(ColumnEditors, ListOpensAtTheNearestToneAndShowsIt) {
    in_use(0);
    type_text("25\r");
    try {
        edit_dec(platform::key_for_char('1'), 0, 0);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(7, 27, " Select CTCSS Tone ");
    EXPECT_EQ(cell(0, 2, 5), "123.0");         // the cell shows the tone being chosen
    EXPECT_EQ(attr(26 + 7 * 3, 8 + 3), 0x07);  // index 18: row 3, column 3
}

TEST_F(ColumnEditors, ListMovesWrap) {
    struct {
        int start;
        uint16_t key;
        int expect;
    } moves[] = {{0, key::UP, 45}, {49, key::DOWN, 4}, {0, key::LEFT, 49}, {49, key::RIGHT, 0}};
    for (auto& m : moves) {
        in_use(0);
        CHDATA[0].tdecfq = static_cast<uint8_t>(m.start);
        type(m.key);
        type(key::ENTER);
        edit_dec(key::ENTER, 0, 0);
        EXPECT_EQ(CHDATA[0].tdecfq, m.expect) << m.start;
    }
}

TEST_F(ColumnEditors, EscInTheListLeavesTheDecoderAlone) {
    in_use(0);
    CHDATA[0].tdecfq = 5;
    dsp_chall(0);
    std::vector<std::string> before;
    for (int y = 7; y <= 18; ++y) before.push_back(row(y, 23, 61));
    type(key::RIGHT);
    type(key::ESC);
    edit_dec(key::ENTER, 0, 0);
    EXPECT_EQ(CHDATA[0].tdec, 0);
    EXPECT_EQ(CHDATA[0].tdecfq, 5);
    for (int y = 7; y <= 18; ++y) EXPECT_EQ(row(y, 23, 61), before[y - 7]) << "the list is gone";
}

TEST_F(ColumnEditors, EncoderOnInhibitedChannelClearsTheInhibit) {
    in_use(0);
    CHDATA[0].txinh = 1;
    edit_enc(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].txinh, 0);
    EXPECT_EQ(CHDATA[0].tenc, 0);
    edit_enc(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].tenc, 1);
}

TEST_F(ColumnEditors, SquelchCodes) {
    struct {
        const char* keys;
        int expect;
    } cases[] = {{"5\r", 500}, {"005\r", 5}, {"1234\r", 234}};
    for (auto& c : cases) {
        in_use(0);
        enter(edit_sql, 0, c.keys);
        EXPECT_EQ(CHDATA[0].dsqcode, c.expect) << c.keys;
        EXPECT_EQ(CHDATA[0].sqltype, 1);
    }
    dsp_chline(0, 0);
    EXPECT_EQ(cell(0, 3, 4), "234 ");
    edit_sql(key::SPACE, 0, 0);
    dsp_chline(0, 0);
    EXPECT_EQ(cell(0, 3, 4), "Nois");
}

// ------------------------------------------------------------------ flags and priority

TEST_F(ColumnEditors, EmptyingAChannelClearsPriorityReferencesOnScreen) {
    for (int ch : {1, 5, 9}) in_use(ch);
    CHDATA[1].prisw = 1;
    CHDATA[1].prich = 5;
    CHDATA[9].prich = 5;  // priority off, still naming 05
    dsp_chall(0);
    EXPECT_EQ(cell(1, 7, 3), "05 ");
    edit_dspch(key::SPACE, 5, 0);
    EXPECT_EQ(CHDATA[5].delete_, 1);
    EXPECT_EQ(cell(1, 7, 3), "off");
    EXPECT_EQ(CHDATA[1].prich, 41);
    EXPECT_EQ(CHDATA[9].prich, 41);
    EXPECT_EQ(cell(5, 1, 8), "---.----");
    edit_dspch(key::SPACE, 5, 0);
    EXPECT_EQ(CHDATA[5].delete_, 0);
    EXPECT_EQ(CHDATA[1].prich, 41) << "cleared references stay cleared";
}

TEST_F(ColumnEditors, CalAndVfoIgnoreChannelNumberAndScanSkip) {
    edit_dspch(key::SPACE, 15, 25);  // CAL
    edit_scan(key::SPACE, 15, 25);
    edit_dspch(key::SPACE, 16, 25);  // VFO
    EXPECT_EQ(CHDATA[CH_CAL].delete_, 0);
    EXPECT_EQ(CHDATA[CH_CAL].skip, 0);
    EXPECT_EQ(CHDATA[CH_VFO].delete_, 0);
}

TEST_F(ColumnEditors, SpaceOnEmptyChannelRevivesWithoutChangingTheSetting) {
    edit_save(key::SPACE, 4, 0);
    EXPECT_EQ(CHDATA[4].delete_, 0);
    EXPECT_EQ(CHDATA[4].save, 0);
    edit_save(key::SPACE, 4, 0);
    EXPECT_EQ(CHDATA[4].save, 1);
}

TEST_F(ColumnEditors, PowerSteps) {
    in_use(0);
    CHDATA[0].txpow = 2;
    CHDATA[0].txinh = 1;
    edit_pow(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].txinh, 0);
    EXPECT_EQ(CHDATA[0].txpow, 2);
    edit_pow(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].txpow, 3);
    edit_pow(key::SPACE, 0, 0);
    EXPECT_EQ(CHDATA[0].txpow, 1);
}

TEST_F(ColumnEditors, PriorityListWithThreeChannels) {
    type(key::DOWN);
    type(key::DOWN);
    type(key::DOWN);  // stops on VFO
    try {
        sel_pri_ch(0, 0);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(7, 54, "Select ch");
    EXPECT_ROW(8, 53, " 00: 400.0000 ");
    EXPECT_ROW(9, 53, "CAL: 400.0000 ");
    EXPECT_ROW(10, 53, "VFO: 400.0000 ");
    EXPECT_ROW(11, 53, "              ");
    EXPECT_EQ(attr(53, 10), 0x07) << "the cursor is on VFO";
}

TEST_F(ColumnEditors, PriorityListPgDnGoesToTheLastEntry) {
    type(key::PGDN);
    type(key::ENTER);
    EXPECT_EQ(sel_pri_ch(0, 0), CH_VFO);
}

TEST_F(ColumnEditors, PriorityListPgDnFromTheFirstLineDoesNotScroll) {
    type(key::PGDN);
    try {
        sel_pri_ch(0, 0);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(8, 53, " 00: 400.0000 ");
    EXPECT_ROW(10, 53, "VFO: 400.0000 ");
    EXPECT_EQ(attr(53, 10), 0x07) << "the cursor is on VFO";
    EXPECT_EQ(attr(53, 8), 0x70);
    EXPECT_ROW(7, 47, "VFO");
    EXPECT_EQ(attr(47, 7), 0x70) << "the candidate in the channel's own cell";
}

// Paging through a list of all 42 channels that opens on channel 00.
TEST_F(ColumnEditors, PriorityListPaging) {
    struct {
        std::vector<uint16_t> keys;
        int expect;
    } cases[] = {
        {{key::PGDN, key::PGDN, key::PGDN}, 12},
        {{key::DOWN, key::PGDN}, 5},  // the cursor line stays
        {{key::PGDN, key::PGUP}, 0},
        {{key::DOWN, key::PGUP}, 0},                     // at the top: the first line
        {std::vector<uint16_t>(11, key::PGDN), CH_VFO},  // the end: the last entry
        {{key::PGDN, key::PGDN, key::PGDN, key::PGDN, key::PGDN, key::PGDN, key::PGDN, key::PGDN,
          key::PGDN, key::PGDN, key::UP, key::UP, key::UP, key::UP},
         37},  // the end fills the window from 38: Up scrolls from there
        {{key::UP, key::UP}, 0},
        {{key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN}, 5},
    };
    for (auto& c : cases) {
        init_chdata();
        for (int ch = 0; ch < 40; ++ch) in_use(ch);
        CHDATA[3].prich = 0;
        for (uint16_t k : c.keys) type(k);
        type(key::ENTER);
        EXPECT_EQ(sel_pri_ch(3, 0), c.expect) << c.keys.size() << " keys";
    }
}

TEST_F(ColumnEditors, PriorityListFullTableOpensOnVfo) {
    for (int ch = 0; ch < 40; ++ch) in_use(ch);
    CHDATA[0].prich = CH_VFO;
    try {
        sel_pri_ch(0, 0);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(8, 53, " 38: ");
    EXPECT_ROW(9, 53, " 39: ");
    EXPECT_ROW(10, 53, "CAL: ");
    EXPECT_ROW(11, 53, "VFO: ");
    EXPECT_EQ(attr(53, 11), 0x07);
}

TEST_F(ColumnEditors, EnterOnEmptyChannelPicksPriorityAndRevives) {
    type(key::UP);  // the list opens on VFO, the channel's priority reference
    type(key::ENTER);
    edit_pri(key::ENTER, 2, 0);
    EXPECT_EQ(CHDATA[2].delete_, 0);
    EXPECT_EQ(CHDATA[2].prisw, 1);
    EXPECT_EQ(CHDATA[2].prich, CH_CAL);
}

TEST_F(ColumnEditors, EscInPriorityListKeepsTheOldPriority) {
    CHDATA[0].prisw = 0;
    CHDATA[0].prich = CH_CAL;
    type(key::DOWN);
    type(key::ESC);
    edit_pri(key::ENTER, 0, 0);
    EXPECT_EQ(CHDATA[0].prisw, 0);
    EXPECT_EQ(CHDATA[0].prich, CH_CAL);
}

}  // namespace
