// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <functional>

#include "cedit/cedit.h"
#include "support/screen_fixture.h"

namespace {

class ChannelScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        init_chdata();
    }
    // The text of one cell of the table as painted in row cmdy with top row cmdo.
    static std::string cell_text(int cmdx, int cmdy, int cmdo, int width) {
        // Paints just this cell. The last argument 0 means the cursor is not on it.
        dsp_chdata(cmdx, cmdy, cmdo, 0);
        int x = CH_COLUMN_X[cmdx];
        return con::row_text(cmdy + CH_FIRST_LINE, x, x + width - 1);
    }
};

// Widths by table column, with the blanks that pad shorter texts. Column 3 is 4 wide for "Nois",
// so code 7 has to read "007 " there, blank included.
constexpr int WIDTH[CH_COLUMNS] = {2, 8, 5, 4, 3, 3, 3, 3, 8, 5, 3, 3};

struct CellCase {
    const char* what;
    int row;  // CHDATA row
    // Runs on a table that init_chdata has just reset, so it holds only the differences from the
    // initial contents. Rows 1 to 39 start empty and show dashes until delete_ is 0.
    std::function<void(chblock&)> set;
    int cmdx;
    const char* text;
};

// Changes nothing but delete_, so the other fields keep their initial values: zero flags read
// "off", and the initial txpow of 3 reads "Hi ".
void in_use(chblock& c) {
    c.delete_ = 0;
}

TEST_F(ChannelScreen, EveryCellText) {
    // f is captured by value because the returned lambda runs later, in the loop below, when the
    // parameter no longer exists.
    auto used = [](std::function<void(chblock&)> f) {
        return [f](chblock& c) {
            c.delete_ = 0;
            f(c);
        };
    };
    // An inhibited channel reads "Tx off" in the transmit column and dashes for encoder, power and
    // PTT ID, even where tenc or pttid is 1.
    auto inhibited = [](std::function<void(chblock&)> f) {
        return [f](chblock& c) {
            c.delete_ = 0;
            c.txinh = 1;
            f(c);
        };
    };
    auto nothing = [](chblock&) {};
    // The empty state comes before a setting's switch, and the switch before its value. "dec
    // empty" has tdec on in an empty channel and still shows dashes; "dec off" keeps tone 12
    // stored with tdec 0 and shows "off".
    const CellCase cases[] = {
        // column 0: channel number, also for an empty channel
        {"number", 7, nothing, 0, "07"},
        {"number of an empty channel", 39, [](chblock& c) { c.delete_ = 1; }, 0, "39"},
        {"CAL", 40, nothing, 0, "C "},
        {"VFO", 41, nothing, 0, "V "},
        // column 1: receive frequency
        {"rx empty", 5, nothing, 1, "---.----"},
        {"rx", 5, used([](chblock& c) { c.rxfq = 438512500; }), 1, "438.5125"},
        {"rx VHF", 5, used([](chblock& c) { c.rxfq = 145000000; }), 1, "145.0000"},
        // column 2: decoder
        {"dec empty", 5, [](chblock& c) { c.tdec = 1; }, 2, "---.-"},
        {"dec off", 5, used([](chblock& c) { c.tdecfq = 12; }), 2, "off  "},
        {"dec first tone", 5, used([](chblock& c) { c.tdec = 1; }), 2, " 67.0"},
        {"dec last tone", 5, used([](chblock& c) { c.tdec = 1, c.tdecfq = 49; }), 2, "254.1"},
        // column 3: squelch type
        {"sql empty", 5, [](chblock& c) { c.sqltype = 1; }, 3, "----"},
        {"sql noise", 5, used([](chblock& c) { c.dsqcode = 12; }), 3, "Nois"},
        {"sql code", 5, used([](chblock& c) { c.sqltype = 1, c.dsqcode = 7; }), 3, "007 "},
        {"sql code 999", 5, used([](chblock& c) { c.sqltype = 1, c.dsqcode = 999; }), 3, "999 "},
        // column 4: busy channel lock-out
        {"bclo empty", 5, nothing, 4, "---"},
        {"bclo off", 5, in_use, 4, "off"},
        {"bclo on", 5, used([](chblock& c) { c.bclo = 1; }), 4, "on "},
        // column 5: scan skip, none on CAL and VFO
        {"skip empty", 5, nothing, 5, "---"},
        {"skip off", 5, in_use, 5, "off"},
        {"skip on", 39, used([](chblock& c) { c.skip = 1; }), 5, "on "},
        {"skip CAL", 40, [](chblock& c) { c.skip = 1; }, 5, "---"},
        {"skip VFO", 41, nothing, 5, "---"},
        // column 6: battery save
        {"bs empty", 5, nothing, 6, "---"},
        {"bs off", 5, in_use, 6, "off"},
        {"bs on", 5, used([](chblock& c) { c.save = 1; }), 6, "on "},
        // column 7: priority channel
        {"pri empty", 5, [](chblock& c) { c.prisw = 1; }, 7, "---"},
        {"pri off", 5, used([](chblock& c) { c.prich = 3; }), 7, "off"},
        {"pri number", 5, used([](chblock& c) { c.prisw = 1, c.prich = 3; }), 7, "03 "},
        {"pri CAL", 5, used([](chblock& c) { c.prisw = 1, c.prich = 40; }), 7, "CAL"},
        {"pri VFO", 41, [](chblock& c) { c.prisw = 1; }, 7, "VFO"},
        // column 8: transmit frequency
        {"tx empty", 5, [](chblock& c) { c.txinh = 1; }, 8, "---.----"},
        {"tx", 5, used([](chblock& c) { c.txfq = 512000000; }), 8, "512.0000"},
        {"tx inhibited", 5, inhibited(nothing), 8, "Tx off  "},
        // column 9: encoder
        {"enc empty", 5, nothing, 9, "---.-"},
        {"enc off", 5, in_use, 9, "off  "},
        {"enc tone", 5, used([](chblock& c) { c.tenc = 1, c.tencfq = 12; }), 9, "100.0"},
        {"enc inhibited", 5, inhibited([](chblock& c) { c.tenc = 1; }), 9, "---.-"},
        // column 10: power
        {"pow empty", 5, nothing, 10, "---"},
        {"pow inhibited", 5, inhibited(nothing), 10, "---"},
        {"pow low", 5, used([](chblock& c) { c.txpow = 1; }), 10, "Low"},
        {"pow mid", 5, used([](chblock& c) { c.txpow = 2; }), 10, "Mid"},
        {"pow high", 5, in_use, 10, "Hi "},
        {"pow other", 5, used([](chblock& c) { c.txpow = 0; }), 10, "???"},
        // column 11: PTT ID
        {"ani empty", 5, nothing, 11, "---"},
        {"ani inhibited", 5, inhibited([](chblock& c) { c.pttid = 1; }), 11, "---"},
        {"ani off", 5, in_use, 11, "off"},
        {"ani on", 5, used([](chblock& c) { c.pttid = 1; }), 11, "on "},
    };
    for (const CellCase& t : cases) {
        // Many cases share row 5, so the table is reset for each one. Without this "enc empty"
        // would find the channel still in use and inhibited from "tx inhibited".
        init_chdata();
        t.set(CHDATA[t.row]);
        // Row 7 and 39 seen with top row 0 and 25; CAL and VFO at the bottom of top row 25.
        int cmdo = t.row < 17 ? 0 : CH_TOP_MAX;
        EXPECT_EQ(cell_text(t.cmdx, t.row - cmdo, cmdo, WIDTH[t.cmdx]), t.text) << t.what;
    }
}

TEST_F(ChannelScreen, FirstVariantDashesSquelchAndAni) {
    // With this switch on, the squelch and PTT ID cells show dashes although channel 00 is in use
    // and has both settings on.
    QT740SW = 1;
    CHDATA[0].sqltype = 1;
    CHDATA[0].pttid = 1;
    dsp_chline(0, 0);
    EXPECT_ROW(7, 24, "----");
    EXPECT_ROW(7, 76, "---");
}

TEST_F(ChannelScreen, RowsOfTheInitialTable) {
    dsp_chall(0);
    EXPECT_ROW(7, 1,
               " 00  400.0000  off     Nois  off   off   off  off   400.0000  off     Hi   off");
    EXPECT_ROW(8, 1,
               " 01  ---.----  ---.-   ----  ---   ---   ---  ---   ---.----  ---.-   ---  ---");
    dsp_chall(25);
    EXPECT_ROW(21, 1, " 39 ");
    EXPECT_ROW(22, 1, " C ");
    EXPECT_ROW(23, 1,
               " V   400.0000  off     Nois  off   ---   off  off   400.0000  off     Hi   off");
}

TEST_F(ChannelScreen, CursorCellIsReverseAndOutOfRangeDoesNothing) {
    dsp_chdata(1, 3, 0, 1);
    EXPECT_EQ(attr(6, 10), 0x70);
    EXPECT_EQ(attr(13, 10), 0x70);
    EXPECT_EQ(attr(14, 10), 0x07);
    dsp_chdata(1, 3, 0, 0);
    EXPECT_EQ(attr(6, 10), 0x07);
    // A copy, not a reference, so the calls below cannot change what they are compared with.
    con::Screen before = con::screen();
    // Each of these calls goes one past the end in one argument: columns run from 0 to 11, rows
    // from 0 to 16 and top rows from 0 to 25.
    dsp_chdata(12, 0, 0, 1);
    dsp_chdata(0, 17, 0, 1);
    dsp_chdata(0, 0, 26, 1);
    dsp_chline(17, 0);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(con::cell_at(x, y), before.cells[y - 1][x - 1]);
}

TEST_F(ChannelScreen, LineClearedBeforeRepaint) {
    con::gotoxy(1, 9);
    con::cputs(std::string(79, 'X').c_str());
    dsp_chline(2, 0);
    EXPECT_EQ(row(9).find('X'), std::string::npos) << dump();
}

TEST_F(ChannelScreen, FrameTitleAndHeadings) {
    // The title has to be in place before edit_title, which prints it with the version text behind
    // it.
    std::strcpy(TOP_TITLE, "QT-741 CH Data Editor");
    start_box();
    edit_title();
    EXPECT_EQ(row(1), std::string(80, '\xCD'));
    // The version is spelled out here, so this line has to change together with VERSION_TEXT.
    EXPECT_ROW(2, 1, " QT-741 CH Data Editor Version 1.22");
    EXPECT_ROW(2, 44, NOTICE_TEXT);
    EXPECT_EQ(row(4), std::string(80, '\xC4'));
    EXPECT_EQ(row(24), std::string(80, '\xCD'));
    EXPECT_EQ(row(5),
              " Dsp           CTCSS   SQL         SCAN       PRI             CTCSS   Tx"
              "        ");
    EXPECT_EQ(row(6),
              " Ch  Rx Freq.  Decoder Type  BCLO  Skip  BS   Scan  Tx Freq.  Encoder Pwr"
              "  ANI  ");
    EXPECT_EQ(attr(2, 5), 0x0F);
    EXPECT_EQ(attr(76, 6), 0x0F);
    EXPECT_EQ(attr(2, 2), 0x07);
}

TEST_F(ChannelScreen, StatusLine) {
    EDITNAME = "noname.741";
    dsp_com_data();
    // The text takes 58 columns and the 22 blanks fill the line up to column 80.
    EXPECT_EQ(row(3),
              " Range:400.0000-512.0000  Step:5KHz        File:noname.741" + std::string(22, ' '));
    EXPECT_EQ(row(4, 61, 74), std::string(14, ' '));
    EXTEND = 1;
    dsp_com_data();
    EXPECT_ROW(4, 61, "[Factory Mode]");
}

TEST_F(ChannelScreen, StatusLineStepTexts) {
    const char* const texts[] = {"5KHz   ", "10KHz  ", "12.5KHz", "15KHz  ",
                                 "20KHz  ", "25KHz  ", "30KHz  "};
    // The steps are painted over one another, so a short text has to erase a longer one: "15KHz"
    // follows "12.5KHz" and needs its two trailing blanks.
    for (int s = 0; s < 7; ++s) {
        TUSTEP = static_cast<uint8_t>(s);
        dsp_com_data();
        EXPECT_ROW(3, 27, std::string("Step:") + texts[s] + "     File:");
    }
}

TEST_F(ChannelScreen, StatusLineFileNames) {
    // A name of up to 31 characters is shown whole. A longer one becomes two columns for the
    // drive, blank if it has none, then "/..." and as many whole last path parts as fit in the
    // remaining 25. "data/abcdefghijk.741" is 20 long, and "radio/" would make it 26. A file name
    // over 25 alone is cut to its first 12 characters, "~" and its last 12.
    struct {
        const char* name;
        const char* shown;  // 31 columns
    } cases[] = {
        {"/home/radio/data/abcdefgh.741", "/home/radio/data/abcdefgh.741  "},
        {"/home/radio/data/abcdefghij.741", "/home/radio/data/abcdefghij.741"},   // 31: whole
        {"/home/radio/data/abcdefghijk.741", "  /...data/abcdefghijk.741     "},  // 32
        {"C:/RADIO/DATA/CUSTOMER/OLDFILES/ABCDEFGH.741", "C:/...OLDFILES/ABCDEFGH.741    "},
        {"/srv/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u.741", "  /...k/l/m/n/o/p/q/r/s/t/u.741"},
        // a name too long on its own: its start and its end
        {"/x/a_single_file_name_far_too_long_to_show.741", "  /...a_single_fil~_to_show.741"},
    };
    for (const auto& c : cases) {
        EDITNAME = c.name;
        dsp_com_data();
        // Pads the expected text to 31 columns. It must not be longer than that, because the
        // subtraction is unsigned.
        EXPECT_EQ(row(3, 49, 79),
                  std::string(c.shown) + std::string(31 - std::strlen(c.shown), ' '))
            << c.name;
        // The name field ends at column 79, so column 80 stays blank even when a name fills the
        // field.
        EXPECT_EQ(row(3, 80, 80), " ");
    }
}

TEST_F(ChannelScreen, StatusLineRangeOfTheVhfFamily) {
    // The range shown comes from the family profile, so the profile has to be switched before
    // painting.
    use_family(VHF_PROFILE);
    dsp_com_data();
    EXPECT_ROW(3, 2, "Range:130.0000-174.0000  ");
}

}  // namespace
