// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "help_fixture.h"
#include "helpsys/helpfile.h"
#include "helpsys/helpsys.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"

namespace {

// A topic at the start of the file, a long one, a short one at the end, and a table of
// contents of 22 entries (one a separator) between them.
std::string sample_help_file() {
    std::vector<std::string> lines = {"!first"};
    for (int i = 1; i <= 5; ++i) lines.push_back("first line " + std::to_string(i));
    lines.push_back("/ a comment");
    lines.push_back("%first %First topic");
    lines.push_back("%long %Long topic");
    lines.push_back("%");
    lines.push_back("%last %Last topic");
    for (int i = 1; i <= 18; ++i) lines.push_back("%long %More " + std::to_string(i));
    lines.push_back("!long");
    for (int i = 1; i <= 40; ++i) lines.push_back((i < 10 ? "L0" : "L") + std::to_string(i));
    lines.push_back("!last");
    for (int i = 1; i <= 3; ++i) lines.push_back("Z" + std::to_string(i));
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// HELP_TABLES is global: SetUp installs the sample file anew, and TearDown clears the tables
// before the temporary directory goes away with the fixture.
class HelpWindow : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        install_help_file(dir, sample_help_file());
    }
    void TearDown() override {
        HELP_TABLES = {};
        ScreenTest::TearDown();
    }
    // On a blank screen, opens help on a topic and types these keys, one at a time, until
    // they run out (the window stays open) or the window closes. True when it closed.
    bool look(const char* key, std::initializer_list<uint16_t> keys = {}) {
        // A look that ran out of keys left its box on the screen, and a test may look several
        // times.
        con::screen() = {};
        for (uint16_t k : keys) type(k);
        return run(key);
    }
    // Apart from look() for tests that prepare the screen or the keys themselves.
    bool run(const char* key) {
        try {
            dsp_help(key);
            return true;
        } catch (const platform::ScriptExhausted&) {
            return false;
        }
    }
    // The text row y of the help box, blank-padded as shown.
    static std::string text(const std::string& s) { return s + std::string(62 - s.size(), ' '); }
    // Checks as many rows as there are lines, at full width, so an empty string asks for a blank
    // row and leftovers after a short line are noticed.
    void expect_text_rows(int first_row, const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(row(first_row + int(i), 10, 71), text(lines[i]))
                << "row " << first_row + i << "\n"
                << dump();
    }
    static std::vector<std::string> long_lines(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back((i < 10 ? "L0" : "L") + std::to_string(i));
        return v;
    }
    HelpTempDir dir;
};

TEST_F(HelpWindow, OpensAtTheTopic) {
    EXPECT_FALSE(look("long"));
    EXPECT_ROW(5, 9, "\xDA\xC4\xC4[Help]\xC4");
    EXPECT_EQ(con::cell_at(72, 5).ch, 0xBF);
    expect_text_rows(6, long_lines(1, 16));
    EXPECT_EQ(attr(10, 6), 0x70);
    EXPECT_EQ(attr(71, 21), 0x70);
    EXPECT_ROW(22, 43, "[\x18\x19] [PgUp/PgDn] [F1] [Esc]\xC4\xC4\xD9");
    EXPECT_ROW(25, 1, " F1/Help Index       F2/               ");
}

TEST_F(HelpWindow, EscRestoresTheScreenAndTheLabelBar) {
    // Neighbouring cells in a row hold different letters, so a screen put back one column off
    // would show.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            con::screen().cells[y][x] = {uint8_t('a' + (x + y) % 26), uint8_t((x * y) & 0x7F)};
    con::window(3, 4, 60, 20);
    con::textattr(0x1E);
    con::gotoxy(5, 6);
    cursor_disp(2);
    const con::Screen before = con::screen();

    // A way through both views: a page down, the contents, the second entry ("Long topic"), its
    // text, then out.
    type(key::PGDN);
    type(key::F1);
    type(key::DOWN);
    type(key::ENTER);
    type(key::ESC);
    EXPECT_TRUE(run("long"));
    const con::Screen& after = con::screen();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(after.cells[y][x], before.cells[y][x]) << x + 1 << "," << y + 1 << "\n"
                                                             << dump();
    EXPECT_EQ(after.info.winleft, 3);
    EXPECT_EQ(after.info.winbottom, 20);
    EXPECT_EQ(after.info.attribute, 0x1E);
    EXPECT_EQ(con::wherex(), 5);
    EXPECT_EQ(con::wherey(), 6);
    EXPECT_EQ(after.cursor_shape, before.cursor_shape);
    // The file buffer is given back on closing too.
    EXPECT_EQ(READER.LOAD_BUFF, nullptr);
}

TEST_F(HelpWindow, DownDoesNothingWhenTheFirstPageWasShort) {
    // The topic has three lines and the file ends there, so the 16 rows were never filled.
    EXPECT_FALSE(look("last", {key::DOWN, key::PGDN}));
    expect_text_rows(6, {"Z1", "Z2", "Z3", ""});
}

TEST_F(HelpWindow, PgDnScrollsEightLinesAndDropsKeysTypedMeanwhile) {
    con::screen() = {};
    type_ahead({{key::PGDN}, {key::DOWN}, {key::DOWN}});
    EXPECT_FALSE(run("long"));
    expect_text_rows(6, long_lines(9, 24));
    // Typed one at a time, each key counts: the top line goes 1, 9, 17 and back to 9.
    EXPECT_FALSE(look("long", {key::PGDN, key::PGDN, key::PGUP}));
    expect_text_rows(6, long_lines(9, 24));
}

TEST_F(HelpWindow, ScrollingGoesOnIntoTheNextTopicPastHiddenLines) {
    EXPECT_FALSE(look("first"));
    expect_text_rows(6, {"first line 1", "first line 2", "first line 3", "first line 4",
                         "first line 5", "L01", "L02"});
    // Five lines of the first topic and eleven of the next fill the 16 rows; the comment, the
    // contents lines and "!long" between them take none.
    expect_text_rows(21, {"L11"});
    EXPECT_FALSE(look("first", {key::DOWN}));
    expect_text_rows(6, {"first line 2"});
    expect_text_rows(21, {"L12"});
}

TEST_F(HelpWindow, UpOnTheFirstLineOfTheFileDoesNothing) {
    EXPECT_FALSE(look("first", {key::UP, key::PGUP}));
    expect_text_rows(6, {"first line 1"});
    expect_text_rows(21, {"L11"});
}

TEST_F(HelpWindow, UpAndDownTurnAroundCleanly) {
    // Up shows the line above the top, Down the line below the bottom, however they mix;
    // going up from "long" passes back over the hidden lines into the first topic.
    EXPECT_FALSE(look("long", {key::PGDN, key::UP, key::DOWN, key::DOWN, key::UP}));
    expect_text_rows(6, long_lines(9, 24));
    // Down and the first Up cancel out; the other two Ups bring in the last two lines of the first
    // topic, leaving room for L01 to L14.
    EXPECT_FALSE(look("long", {key::DOWN, key::UP, key::UP, key::UP}));
    expect_text_rows(6, {"first line 4", "first line 5", "L01"});
    expect_text_rows(21, {"L14"});
}

TEST_F(HelpWindow, UpAfterAShortFirstPageBringsInTheLineAboveIt) {
    EXPECT_FALSE(look("last", {key::UP}));
    expect_text_rows(6, {"L40", "Z1", "Z2", "Z3", ""});
    // Once the window is full, Down works again and stops at the end of the file.
    EXPECT_FALSE(look(
        "last", {key::UP, key::PGUP, key::UP, key::UP, key::UP, key::UP, key::DOWN, key::DOWN}));
    // The keys went up 1, 8 and 4 lines, 13 in all: L28 to L40 and the three Z lines make exactly
    // 16. The end of the file is then on the bottom row, so both Downs change nothing.
    expect_text_rows(6, long_lines(28, 40));
    expect_text_rows(19, {"Z1", "Z2", "Z3"});
}

TEST_F(HelpWindow, TheTableOfContents) {
    EXPECT_FALSE(look("long", {key::F1}));
    EXPECT_ROW(5, 9, "\xDA\xC4\xC4[Help Index]\xC4");
    // The separator has a row of its own, shown blank.
    expect_text_rows(6, {"First topic", "Long topic", "", "Last topic", "More 1"});
    // The first 16 of the 22 entries: three titles and the separator, then More 1 to More 12.
    expect_text_rows(21, {"More 12"});
    EXPECT_EQ(attr(10, 6), 0x07);  // the cursor
    EXPECT_EQ(attr(71, 6), 0x07);
    EXPECT_EQ(attr(10, 7), 0x70);
    EXPECT_ROW(22, 37, "[\x18\x19] [PgUp/PgDn] [Enter] [Esc/F1]\xC4\xC4\xD9");
    EXPECT_ROW(25, 1, " F1/Cancel           F2/               ");
}

TEST_F(HelpWindow, ChoosingFromTheContentsAndComingBackToTheSameEntry) {
    // Enter on the separator does nothing.
    EXPECT_FALSE(look("first", {key::F1, key::DOWN, key::DOWN, key::ENTER}));
    // The cursor is still on the separator, the third entry, in row 8.
    EXPECT_EQ(attr(10, 8), 0x07) << dump();
    EXPECT_ROW(5, 12, "[Help Index]");

    // The Enter on the separator is swallowed, and one more Down reaches "Last topic".
    EXPECT_FALSE(look("first", {key::F1, key::DOWN, key::DOWN, key::ENTER, key::DOWN, key::ENTER}));
    EXPECT_ROW(5, 12, "[Help]");
    expect_text_rows(6, {"Z1", "Z2", "Z3", ""});
    EXPECT_ROW(25, 1, " F1/Help Index  ");

    // F1 from the topic's text opens the contents again with the cursor on the entry it was chosen
    // from, not on the first.
    EXPECT_FALSE(look("first", {key::F1, key::DOWN, key::DOWN, key::DOWN, key::ENTER, key::F1}));
    EXPECT_ROW(5, 12, "[Help Index]");
    EXPECT_EQ(attr(10, 9), 0x07) << dump();
    EXPECT_EQ(attr(10, 6), 0x70);
    EXPECT_ROW(9, 10, "Last topic");
}

TEST_F(HelpWindow, EscAndF1InTheContentsLeaveTheHelpWindow) {
    for (uint16_t k : {key::ESC, key::F1}) {
        EXPECT_TRUE(look("long", {key::F1, k}));
        EXPECT_EQ(row(6), std::string(80, ' '));
        EXPECT_EQ(row(25), std::string(80, ' '));
    }
}

TEST_F(HelpWindow, ContentsScrollBeyondSixteenEntries) {
    std::vector<uint16_t> keys = {key::F1};
    // Fifteen Downs take the cursor from row 6 to row 21; the sixteenth scrolls the list by one,
    // so "Long topic" is on top.
    for (int i = 0; i < 16; ++i) keys.push_back(key::DOWN);
    auto look_after = [&](std::initializer_list<uint16_t> more) {
        con::screen() = {};
        for (uint16_t k : keys) type(k);
        for (uint16_t k : more) type(k);
        return run("long");
    };
    EXPECT_FALSE(look_after({}));
    expect_text_rows(6, {"Long topic"});
    expect_text_rows(21, {"More 13"});
    EXPECT_EQ(attr(10, 21), 0x07);

    // Only five more entries: PgDn stops with the last one on the bottom row, and Down has
    // nothing after it.
    EXPECT_FALSE(look_after({key::PGDN, key::DOWN, key::DOWN}));
    // The top entry moves from the 2nd to the 7th, which puts the 22nd and last in row 21.
    expect_text_rows(6, {"More 3"});
    expect_text_rows(21, {"More 18"});
    EXPECT_EQ(attr(10, 21), 0x07);

    // Going back a page likewise stops at the first entry, though only five entries were scrolled
    // over.
    EXPECT_FALSE(look_after({key::PGDN, key::PGUP}));
    expect_text_rows(6, {"First topic"});
    expect_text_rows(21, {"More 12"});
    EXPECT_EQ(attr(10, 21), 0x07);  // the cursor row stays

    // Seventeen Ups: fifteen to reach row 6, one that scrolls the list back to the first entry,
    // and one that finds nothing above it.
    std::initializer_list<uint16_t> ups = {key::UP, key::UP, key::UP, key::UP, key::UP, key::UP,
                                           key::UP, key::UP, key::UP, key::UP, key::UP, key::UP,
                                           key::UP, key::UP, key::UP, key::UP, key::UP};
    EXPECT_FALSE(look_after(ups));  // up to the top row, then the list scrolls back
    EXPECT_EQ(attr(10, 6), 0x07);
    expect_text_rows(6, {"First topic"});
}

TEST_F(HelpWindow, AMissingFileIsReported) {
    TempDir empty;  // without a directory the file is looked for here: the build has one
    // SetUp has already installed a help file, so what is known of it must go before the window
    // looks again.
    HELP_TABLES = {};
    HELP_TABLES.install_dir = "";
    CMDEXE_CD[0] = '\0';
    EXPECT_FALSE(look("long"));
    EXPECT_NE(dump().find("Help file not found."), std::string::npos) << dump();
    // Enter takes the message away and ends the help call, with no window left behind.
    EXPECT_TRUE(look("long", {key::ENTER}));
    EXPECT_EQ(row(6), std::string(80, ' '));
    EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(HelpWindow, AnUnknownTopicIsReportedThenTheFileShownFromItsStart) {
    EXPECT_FALSE(look("edit_nothing"));
    EXPECT_NE(dump().find("No help message in the subject."), std::string::npos) << dump();
    // Once the message is answered the window opens at the top of the file, where "!first" is
    // hidden and the first text line comes first.
    EXPECT_FALSE(look("edit_nothing", {key::ENTER}));
    expect_text_rows(6, {"first line 1"});
}

TEST_F(HelpWindow, TheIndexIsBuiltWhenItWasEmpty) {
    // The file is still where SetUp put it; only the tables are gone, so dsp_help has to find the
    // file and index it again before it can look up "last".
    HELP_TABLES = {};  // not found at start-up
    HELP_TABLES.install_dir = "";
    EXPECT_FALSE(look("last"));
    expect_text_rows(6, {"Z1"});
}

TEST_F(HelpWindow, F1WithoutAUsableTableOfContentsCloses) {
    // Once no contents lines at all, once a separator as the first entry. In the second case a
    // real entry follows at the end of the file, and F1 closes the window all the same.
    for (const char* first : {"", "%\r\n"}) {
        install_help_file(
            dir, std::string(first) + crlf({"!a", "text a"}) + (first[0] ? "%a %A\r\n" : ""));
        EXPECT_TRUE(look("a", {key::F1})) << first;
    }
}

}  // namespace

TEST_F(HelpWindow, ControlBytesOfTheFileNeverActOnTheScreen) {
    // A tab goes to the next multiple of 8, any other control byte is a blank, in the text
    // and in the titles of the contents alike; nothing rings or moves.
    install_help_file(dir,
                      "!tabs\r\na\tb\x07"
                      "c\x1b[2J\r\n%tabs %T\ti\x08tle\r\n");
    EXPECT_FALSE(look("tabs"));
    EXPECT_EQ(row(6, 10, 21), "a       b c ");
    EXPECT_EQ(row(6, 22, 24), "[2J");
    EXPECT_FALSE(look("tabs", {key::F1}));
    EXPECT_EQ(row(6, 10, 16), "T i tle");
    EXPECT_EQ(con::screen().bells, 0);
}
