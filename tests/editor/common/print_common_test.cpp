// SPDX-License-Identifier: GPL-3.0-or-later
// The option page of the printout, compared whole.
#include <cstring>
#include <string>

#include "common/common.h"
#include "support/print_file.h"

namespace {

// Compares the text print_common prints with a page built here piece by piece: header gives the
// title lines, option_block the two-column settings and dialer the nine memories. item and
// box_line set the column widths option_block relies on. A test sets the editor globals and puts
// the strings it expects for them in a Values. SetUp supplies a title and file name, which a test
// may replace before printing. The last two tests also check that the screen comes back.
std::string item(const std::string& label, const std::string& value) {
    std::string s = " " + label;
    s.resize(21, ' ');
    s += value;
    s.resize(30, ' ');
    return s;
}
// An empty place is still 30 blanks wide, so a line with one item is as long as a line with two.
const std::string NONE(30, ' ');

// One printed line of the option box: two blanks, left item, two blanks, right item, two blanks.
std::string box_line(const std::string& left, const std::string& right) {
    return "  " + left + "  " + right + "  \n";
}

// Holds the strings that the tests vary, preset to the default settings; the other values are
// fixed in option_block.
struct Values {
    const char* lptt = "Low PTT";
    const char* mf1st = "60ms";
    const char* mftxi = "60ms";
    const char* mfbur = "0.4s";
    const char* conv = "Normal";
    const char* tottm = "Off";
    const char* step = "5KHz";
};

std::string option_block(const Values& v) {
    // The rule is 16 + 50 = 66 characters, the width of a box line: 2 + 30 + 2 + 30 + 2. The block
    // ends with a line of 66 blanks, which the comparison includes.
    return "--- Option data " + std::string(50, '-') + "\n\n" +
           box_line(item("Lower PTT key:", v.lptt), item("Scanning operation:", "Enable")) +
           box_line(item("Tone burst:", "Enable"), NONE) +
           box_line(item("Auto power off:", "Off"), item("LCD Display:", "Freq.")) +
           box_line(item("MONI key:", "Enable"), item("Batt low indicator:", "On")) +
           box_line(item("Power change:", "Enable"), item("KL/FL:", "Normal")) +
           box_line(item("TSQ Status change:", "Enable"), item("KL/FL Key:", "Enable")) +
           box_line(NONE, NONE) +
           box_line(item("Time out timer:", v.tottm), item("Tuning step:", v.step)) +
           box_line(item("TOT Penalty:", "5sec"), item("Ch Data Overwrite:", "Enable")) +
           box_line(NONE, NONE) +
           box_line(item("DTMF 1st digit:", v.mf1st), item("RX Freq. range:", "Expanded")) +
           box_line(item("DTMF TX interval:", v.mftxi), item("TX RX Freq. range:", "Expanded")) +
           box_line(item("DTMF burst delay:", v.mfbur), item("Forced Conv.mode:", v.conv)) +
           std::string(66, ' ') + "\n";
}

std::string header(const std::string& title, const std::string& file) {
    return "--- " + title + " Version 1.22 ----------------------------------------\n\n" +
           "   File Name: " + file + "\n\n\n";
}

// Because the array is taken by reference with its size, a list of another length does not
// compile.
std::string dialer(const std::string (&memories)[9]) {
    std::string s = "--- Auto dialer ------------\n\n";
    for (int m = 0; m < 9; ++m) {
        std::string text = memories[m];
        text.resize(16, ' ');
        s += "   M" + std::to_string(m + 1) + ": " + text + "\n";
    }
    return s;
}

class PrintCommon : public PrintFileTest {
protected:
    void SetUp() override {
        PrintFileTest::SetUp();
        std::strcpy(TOP_TITLE, "QT-741 CH Data Editor");
        EDITNAME = "noname.741";
    }
};

}  // namespace

TEST_F(PrintCommon, DefaultsOnTheSecondVariant) {
    EXPECT_EQ(print_common(), 0);
    const std::string empty[9] = {};
    EXPECT_EQ(printed_text(), header("QT-741 CH Data Editor", "noname.741") + option_block({}) +
                                  "\n\n" + dialer(empty) + "\n\f");
}

TEST_F(PrintCommon, FirstVariantPrintsDashesAndNoDialer) {
    QT740SW = 1;
    std::strcpy(TOP_TITLE, "QT-740 CH Data Editor");
    EDITNAME = "noname.740";
    DIALDATA[0].dialcnt = 1;  // carried in the image, but this model has no dialer
    Values v;
    // The five options this variant lacks keep their places and show dashes.
    v.lptt = v.mf1st = v.mftxi = v.mfbur = v.conv = "--------";
    EXPECT_EQ(print_common(), 0);
    // Leaving out the dialer does not remove the line breaks around it, so three of them come
    // before the form feed.
    EXPECT_EQ(printed_text(),
              header("QT-740 CH Data Editor", "noname.740") + option_block(v) + "\n\n" + "\n\f");
}

TEST_F(PrintCommon, SettingsAndDialerMemories) {
    LOWPTT = 1;
    // The timer counts half minutes: 63 * 30 s = 1890 s, printed as 31m30sec.
    TOTTIME = 63;
    TUSTEP = 2;
    DTMF1ST = 3;
    CONVMODE = 2;
    // Codes 1 to 3 print as digits, 0x0E as #, 0x0F as * and 0x80 as -.
    const uint8_t m1[] = {1, 2, 3, 0x0E, 0x0F, 0x80};
    DIALDATA[0].dialcnt = sizeof m1;
    std::memcpy(DIALDATA[0].dialdt, m1, sizeof m1);
    DIALDATA[8].dialcnt = 16;
    std::memset(DIALDATA[8].dialdt, 0x0D, 16);
    Values v;
    v.lptt = "Burst";
    v.tottm = "31m30sec";
    v.step = "12.5KHz";
    v.mf1st = "200ms";
    v.conv = "Trunk";
    const std::string memories[9] = {"123#*-", "", "", "", "", "", "", "", "DDDDDDDDDDDDDDDD"};
    EXPECT_EQ(print_common(), 0);
    EXPECT_EQ(printed_text(), header("QT-741 CH Data Editor", "noname.741") + option_block(v) +
                                  "\n\n" + dialer(memories) + "\n\f");
}

TEST_F(PrintCommon, LongFileNamePrintsWhole) {
    std::string name = "/home/radio/" + std::string(184, 'n') + ".741";
    ASSERT_EQ(name.size(), 200u);
    EDITNAME = name.c_str();
    EXPECT_EQ(print_common(), 0);
    // Matching the line breaks on both sides shows that the name is neither cut nor wrapped.
    EXPECT_NE(printed_text().find("\n   File Name: " + name + "\n\n\n"), std::string::npos);
}

TEST_F(PrintCommon, ScreenIsLeftAsItWas) {
    con::screen().cells[9][20].ch = 'Z';  // under the box
    con::screen().cells[24][0].ch = 'L';  // the label bar
    EXPECT_EQ(print_common(), 0);
    EXPECT_EQ(con::cell_at(21, 10).ch, 'Z');
    EXPECT_EQ(con::cell_at(10, 8).ch, ' ');
    EXPECT_EQ(con::cell_at(1, 25).ch, 'L');
}

TEST_F(PrintCommon, WithoutAPrinterNothingIsPrinted) {
    use_printer("|qtedit-no-such-command");
    con::screen().cells[9][20].ch = 'Z';
    // Failure gives 1, where the tests above expect 0, and the box has to come off the screen on
    // this path too.
    EXPECT_EQ(print_common(), 1);
    EXPECT_EQ(con::cell_at(21, 10).ch, 'Z');
}
