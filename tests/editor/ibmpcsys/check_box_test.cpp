// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_fixture.h"

using CheckBox = ScreenTest;

TEST_F(CheckBox, WorkedExampleGeometryAndRestore) {
    // cells counts from 0 and row first, cell_at from 1 and column first: this is column 31, row
    // 11, in the top margin of the box.
    con::screen().cells[10][30].ch = 'Z';  // something under the box to get back
    type(key::ENTER);
    EXPECT_EQ(check_box("Wrong Radio!", 0), 0);
    EXPECT_EQ(con::cell_at(31, 11).ch, 'Z');
    EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(CheckBox, WorkedExampleWhileOpen) {
    // Esc closes; before that, look at the box by failing the script on purpose.
    try {
        check_box("Wrong Radio!", 0);
        FAIL() << "the box should wait for a key";
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(13, 31, "Wrong Radio!        ");
    EXPECT_ROW(14, 37, "[ OK ]");
    EXPECT_EQ(attr(37, 14), 0x07);
    EXPECT_EQ(con::cell_at(29, 12).ch, 0xC9);
    EXPECT_EQ(con::cell_at(51, 15).ch, 0xBC);
    EXPECT_EQ(attr(27, 11), 0x70);
    EXPECT_EQ(attr(53, 16), 0x70);
    // One column past the margin, where the screen is untouched.
    EXPECT_EQ(attr(54, 16), 0x07);
    EXPECT_ROW(25, 1, " F1/               ");
}

namespace {

// Opens the box and leaves it on the screen (the script has no key for it).
void open_box(const char* text, int code) {
    // The exception is the expected way out here: it shows that the box was waiting for a key.
    EXPECT_THROW(check_box(text, code), platform::ScriptExhausted);
}

// A text of len characters without a break, or with a single blank at that index; a negative index
// means none.
std::string text_with_blank_at(int len, int blank) {
    std::string s(len, 'x');
    if (blank >= 0) s[blank] = ' ';
    return s;
}

}  // namespace

// For the one-line texts here the width is the length plus 2, rounded up to an even number and at
// least 20: 12 gives 20, 19 gives 22, 65 gives 68. Longer texts are broken into lines, up to 68
// columns and ten lines.
TEST_F(CheckBox, Geometry) {
    struct {
        std::string text;
        int hlen, vlen;
    } cases[] = {
        {"Wrong Radio!", 20, 1},
        {std::string(18, 'x'), 20, 1},
        {std::string(19, 'x'), 22, 1},
        {std::string(65, 'x'), 68, 1},  // 67 would need 68 columns
        {std::string(66, 'x'), 68, 1},
        {text_with_blank_at(67, 35), 36, 2},  // the break already falls on a blank
        {text_with_blank_at(67, 39), 40, 2},  // widened until it does
        {std::string(67, 'x'), 68, 2},        // no blank: up to 68
        {std::string(300, 'x'), 68, 5},       // 62 x 5, widened to 68
        {std::string(900, 'x'), 68, 10},      // too long for ten lines: the box stops there
    };
    for (const auto& c : cases) {
        // The previous case left its box open on the screen, so each one starts afresh.
        con::screen() = {};
        kbd::reset();
        open_box(c.text.c_str(), 0);
        // Where the text begins, centred on the screen. "Wrong Radio!" (20 by 1) starts at column
        // 31, row 13; 68 by 10 starts at column 7, row 8.
        int x1 = 41 - c.hlen / 2, y1 = 13 - c.vlen / 2;
        // y2 is the row of the button, just below the last text row. The frame lies one row
        // further out and the margin one beyond that.
        int x2 = x1 + c.hlen - 1, y2 = y1 + c.vlen;
        SCOPED_TRACE(std::to_string(c.text.size()) + " characters");
        EXPECT_EQ(con::cell_at(x1 - 2, y1 - 1).ch, 0xC9) << dump();
        EXPECT_EQ(con::cell_at(x2 + 1, y2 + 1).ch, 0xBC) << dump();
        EXPECT_EQ(con::cell_at(x1 - 1, y1).ch, ' ');
        EXPECT_EQ(con::cell_at(x1, y1).ch, c.text[0]);
        EXPECT_EQ(attr(x1 - 4, y1 - 2), 0x70);
        EXPECT_EQ(attr(x2 + 3, y2 + 2), 0x70);
        EXPECT_EQ(attr(x1 - 5, y1), 0x07);
        EXPECT_EQ(attr(x2 + 4, y2), 0x07);
        EXPECT_ROW(y2, 37, "[ OK ]");
    }
}

TEST_F(CheckBox, FirstLineBreaksOnTheBlank) {
    std::string text = text_with_blank_at(67, 39);
    open_box(text.c_str(), 0);
    // 40 columns from 21: the first line ends with the blank, the rest goes on line 13.
    EXPECT_EQ(row(12, 21, 60), text.substr(0, 40));
    EXPECT_EQ(row(13, 21, 47), text.substr(40));
    // The frame is whole beside the full first line: the text did not run over it.
    EXPECT_EQ(con::cell_at(61, 12).ch, 0xBA);
}

TEST_F(CheckBox, MessageKeys) {
    // Each round types keys a message ignores, among them the y and n of a question, and then one
    // that closes it. The script being used up shows that the box did not close early.
    for (uint16_t closing :
         {key::ENTER, key::ESC, platform::key_for_char('o'), platform::key_for_char('O')}) {
        for (char c : std::string(" Yynx")) type(platform::key_for_char(c));
        type(key::F1);
        type(key::TAB);
        type(closing);
        EXPECT_EQ(check_box("Completed.", 0), 0);
        EXPECT_TRUE(term.script_done()) << closing;
    }
}

TEST_F(CheckBox, OutOfRangeCodeIsAMessage) {
    for (int code : {3, -1}) {
        type(platform::key_for_char('y'));
        type(key::ENTER);
        EXPECT_EQ(check_box("Completed.", code), 0);
        EXPECT_TRUE(term.script_done());
    }
    // Columns 32 to 36 are where a question has its Yes button.
    open_box("Completed.", 3);
    EXPECT_ROW(14, 37, "[ OK ]");
    EXPECT_EQ(row(14, 32, 36), "     ");
}

TEST_F(CheckBox, QuestionKeys) {
    // No is offered first, so Enter alone gives 0. The arrows, Tab and the space bar each flip the
    // choice: "RE" gives 1, "RRE" is back at 0. The letters y and n answer at once whatever is
    // offered, Esc gives 0, and other keys change nothing.
    struct {
        std::string keys;  // E Enter, R Right, L Left, T Tab, X Esc, others as typed
        int result;
    } cases[] = {
        {"E", 0},  {"RE", 1}, {"LE", 1}, {"TE", 1},  {" E", 1},   {"RRE", 0},
        {"y", 1},  {"Y", 1},  {"Ry", 1}, {"RRy", 1}, {"n", 0},    {"N", 0},
        {"Rn", 0}, {"X", 0},  {"RX", 0}, {"qE", 0},  {"1RzE", 1},
    };
    // Both question codes take the same keys with the same results.
    for (int code : {1, 2}) {
        for (const auto& c : cases) {
            for (char k : c.keys) {
                switch (k) {
                    case 'E':
                        type(key::ENTER);
                        break;
                    case 'R':
                        type(key::RIGHT);
                        break;
                    case 'L':
                        type(key::LEFT);
                        break;
                    case 'T':
                        type(key::TAB);
                        break;
                    case 'X':
                        type(key::ESC);
                        break;
                    default:
                        type(platform::key_for_char(k));
                }
            }
            EXPECT_EQ(check_box("Ending the frequency programming. OK?", code), c.result)
                << c.keys << " code " << code;
            EXPECT_TRUE(term.script_done()) << c.keys;
        }
    }
}

TEST_F(CheckBox, QuestionButtons) {
    type(key::RIGHT);
    open_box("Overwrite?", 1);
    // After one flip Yes is offered: its button in the normal attribute.
    EXPECT_ROW(14, 32, "[ Yes ]");
    EXPECT_ROW(14, 42, "[ No ]");
    EXPECT_EQ(attr(32, 14), 0x07);
    EXPECT_EQ(attr(42, 14), 0x70);
    std::string blank_bar;
    // Four labels of 20 columns each fill the 80 of the bar.
    for (int i = 1; i <= 4; ++i) blank_bar += " F" + std::to_string(i) + "/" + std::string(16, ' ');
    EXPECT_EQ(row(25), blank_bar);
}

TEST_F(CheckBox, KeysTypedBeforeTheBoxAreDropped) {
    type(platform::key_for_char('y'));
    // Makes the y arrive now, before the box is opened. Were it kept, it would answer the question
    // with 1; the 0 comes from Enter on No.
    kbd::wait_key();  // waiting when the box comes up
    type(key::ENTER);
    EXPECT_EQ(check_box("Overwrite?", 1), 0);
}

TEST_F(CheckBox, ConsoleStateComesBack) {
    const char* const labels[4] = {"F1/Help Info      ", "F2/               ", "F3/               ",
                                   "F4/Cancel         "};
    dsp_funckey(labels);
    // None of these are the values a fresh screen would have, so each check below fails if the box
    // leaves its own setting behind.
    con::window(2, 3, 50, 20);
    con::textattr(0x0F);
    con::gotoxy(7, 4);
    cursor_disp(2);
    std::string before = dump();
    type(key::ENTER);
    check_box("Wrong Radio!", 0);
    EXPECT_EQ(dump(), before);
    con::text_info t;
    con::gettextinfo(&t);
    EXPECT_EQ(t.winleft, 2);
    EXPECT_EQ(t.wintop, 3);
    EXPECT_EQ(t.winright, 50);
    EXPECT_EQ(t.winbottom, 20);
    EXPECT_EQ(t.attribute, 0x0F);
    EXPECT_EQ(con::wherex(), 7);
    EXPECT_EQ(con::wherey(), 4);
    EXPECT_EQ(cursor_display(), 2);
}

// ---------------------------------------------------------------- a note under the message

namespace {
void open_box_note(const char* text, const char* note) {
    EXPECT_THROW(check_box_note(text, note, 0), platform::ScriptExhausted);
}
}  // namespace

TEST_F(CheckBox, ANoteStandsUnderTheMessage) {
    // A short note: the message's width (20), one more line; the box is centred on both.
    open_box_note("Wrong Radio!", "port: gone");
    // Two text rows, so the first is 13 - 1 = 12 and the button is in row 14.
    EXPECT_ROW(12, 31, "Wrong Radio!        ");
    EXPECT_ROW(13, 31, "port: gone          ");
    EXPECT_ROW(14, 37, "[ OK ]");
    EXPECT_EQ(con::cell_at(29, 11).ch, 0xC9);
    EXPECT_EQ(con::cell_at(51, 15).ch, 0xBC);
}

TEST_F(CheckBox, TextFromOutsideShowsEachCharacterAsItsGlyph) {
    // A name in the message and what a printer said in the note, in the system's UTF-8, with
    // control characters: each is one cell; none moves the cursor or rings.
    open_box_note("J\xC3\xB6rg\r\n.741 Deleting file. OK?", "lp: \"\a\bout\tof paper\"");
    EXPECT_ROW(12, 25, "J\x94rg\r\n.741 Deleting file. OK?");
    EXPECT_ROW(13, 25, "lp: \"\a\bout\tof paper\"");
    EXPECT_EQ(con::screen().bells, 0);
}

TEST_F(CheckBox, ALongNoteWidensTheBoxAndGoesOnAtBlanks) {
    const std::string note =
        "No printer set up: set QTEDIT_PRN to a file or to |command, or give lp a default "
        "printer (lpoptions -d NAME)";
    // The message alone would need 37 + 2 columns, rounded up to 40; the note takes the box to the
    // full 68.
    open_box_note("Printer not ready!! Please try again.", note.c_str());
    // 68 columns from 7; each note line leaves the last one free, so nothing scrolls.
    EXPECT_ROW(12, 7, "Printer not ready!! Please try again." + std::string(31, ' '));
    // 67 characters and the blank at which the line breaks make up the 68 columns.
    EXPECT_ROW(13, 7, "No printer set up: set QTEDIT_PRN to a file or to |command, or give ");
    EXPECT_ROW(14, 7, "lp a default printer (lpoptions -d NAME)" + std::string(28, ' '));
    EXPECT_ROW(15, 37, "[ OK ]");
    EXPECT_EQ(con::cell_at(5, 11).ch, 0xC9);
    EXPECT_EQ(con::cell_at(75, 16).ch, 0xBC);
}

TEST_F(CheckBox, ANoteTooLongForTheBoxIsCut) {
    std::string note;
    for (int i = 0; i < 80; ++i) note += "word" + std::to_string(i) + " ";
    open_box_note("Printer not ready!! Please try again.", note.c_str());
    // Ten lines in all: the message and nine of the note.
    EXPECT_EQ(con::cell_at(5, 7).ch, 0xC9) << dump();
    // Ten text rows start at row 8 and the button follows in row 18, so the frame runs from row 7
    // to row 19.
    EXPECT_EQ(con::cell_at(75, 19).ch, 0xBC) << dump();
    EXPECT_ROW(18, 37, "[ OK ]");
}

TEST_F(CheckBox, WithoutANoteItIsThePlainBox) {
    open_box("Printer not ready!! Please try again.", 0);
    std::string plain = dump();
    con::screen() = {};
    kbd::reset();
    // An empty note must add no row and change no width.
    open_box_note("Printer not ready!! Please try again.", "");
    EXPECT_EQ(dump(), plain);
}

TEST_F(CheckBox, ANoticeStandsUntilItIsTakenAway) {
    const char* const labels[4] = {"F1/               ", "F2/               ", "F3/               ",
                                   "F4/Cancel         "};
    con::screen().cells[12][30].ch = 'Z';
    std::string before = dump();
    Notice n = open_notice("Printing ... (Esc cancels)", labels);
    EXPECT_ROW(13, 27, "Printing ... (Esc cancels)");
    EXPECT_EQ(row(14, 27, 54), std::string(28, ' '));  // no button
    EXPECT_ROW(25, 61, " F4/Cancel");
    EXPECT_TRUE(term.script_done());  // it waits for nothing
    close_notice(std::move(n));
    EXPECT_EQ(dump(), before);
}
