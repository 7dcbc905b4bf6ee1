// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "filesel_fixture.h"

class EditPath : public FileselTest {
protected:
    std::string path = "/data/*.741";
    int cursor_col() const { return con::wherex(); }
};

TEST_F(EditPath, LetterReplacesThePath) {
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, 0x1E61, nullptr), 3);
    EXPECT_EQ(path, "a");
}

TEST_F(EditPath, BackspaceStartsAtTheEnd) {
    run_until_wait([&] { edit_path(path, key::BACKSPACE, nullptr); });
    EXPECT_ROW(19, 26, "/data/*.74" + std::string(35, ' '));
    EXPECT_EQ(cursor_col(), 26 + 10);
    EXPECT_EQ(cursor_display(), 1);  // insert mode: underline
    EXPECT_ROW(25, 1, " F1/Help Info        F2/                ");
    EXPECT_EQ(attr(26, 19), 0x70);
}

TEST_F(EditPath, TabKeepsThePathEnterTakesTheEdit) {
    type(key::BACKSPACE);
    type(key::TAB);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, "/data/*.741");

    type(key::BACKSPACE);
    type(key::BACKSPACE);
    type(key::BACKSPACE);
    type_text("Txt");  // names keep their own case
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, "/data/*.Txt");

    type(key::ESC);
    EXPECT_EQ(edit_path(path, key::BACKSPACE, nullptr), 0);
    EXPECT_EQ(path, "/data/*.Txt");
}

TEST_F(EditPath, OfferedFileNameReplacesTheMask) {
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, "noname"), 3);
    EXPECT_EQ(path, "/data/noname.741");
}

TEST_F(EditPath, MovingInsertingOverwritingDeleting) {
    path = "/d/abc";
    type(key::HOME);
    type(key::RIGHT);
    type_text("x");  // insert: /xd/abc
    type(key::INS);
    type_text("yz");  // overwrite: /xyz/abc... replaces "d" and "/"
    type(key::DEL);   // removes "a"
    type(key::END);
    type(key::LEFT);
    type(key::BACKSPACE);  // removes "b"
    type(key::SPACE);      // blanks never enter a path
    type(0x0E7F);          // nor control characters
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, "/xyzc");
}

TEST_F(EditPath, WhatTheSystemTakesIsTheLimit) {
    std::string full(PATH_TEXT_MAX, 'p');
    path = full;
    type_text("q");  // insert mode at the end: refused
    type(key::INS);
    type_text("r");  // overwrite at the end: refused
    type(key::HOME);
    type_text("s");  // overwrite inside: replaces
    type(key::INS);
    type_text("t");  // insert inside: refused
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, "s" + std::string(PATH_TEXT_MAX - 1, 'p'));
}

TEST_F(EditPath, ScrollWindows) {
    std::string text;
    for (int i = 0; i < 79; ++i) text += static_cast<char>('0' + i % 10);
    path = text;
    struct Case {
        int loc, top;
    } cases[] = {{78, 34}, {60, 32}, {40, 0}, {41, 16}, {10, 0}, {0, 0}};
    for (const Case& c : cases) {
        con::screen() = {};
        type(key::HOME);
        for (int i = 0; i < c.loc; ++i) type(key::RIGHT);
        run_until_wait([&] { edit_path(path, key::TAB, nullptr); });
        EXPECT_ROW(19, 26,
                   text.substr(c.top, 45) +
                       std::string(45 - std::min<size_t>(45, text.size() - c.top), ' '))
            << "cursor at " << c.loc;
        EXPECT_EQ(cursor_col(), 26 + c.loc - c.top) << "cursor at " << c.loc;
    }
}

TEST_F(EditPath, ScrollBackFromTheEnd) {
    std::string text(79, 'x');
    path = text;
    // From the end (window at 34) back to index 34: the window goes back to 18.
    for (int i = 0; i < 45; ++i) type(key::LEFT);
    run_until_wait([&] { edit_path(path, key::TAB, nullptr); });
    EXPECT_EQ(cursor_col(), 26 + 34 - 18);
}

TEST_F(EditPath, LongPathScrollsOnPastItsOldEnd) {
    // Past 79 characters the window goes on in steps of 16, and at the end shows the last 45
    // characters with the cursor after them, as it does at the end of 79.
    std::string text;
    for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
    path = text;
    run_until_wait([&] { edit_path(path, key::TAB, nullptr); });
    EXPECT_ROW(19, 26, text.substr(155));
    EXPECT_EQ(cursor_col(), 26 + 45);

    type(key::HOME);
    for (int i = 0; i < 100; ++i) type(key::RIGHT);
    run_until_wait([&] { edit_path(path, key::TAB, nullptr); });
    EXPECT_ROW(19, 26, text.substr(64, 45));
    EXPECT_EQ(cursor_col(), 26 + 100 - 64);

    type(key::END);
    type_text("z");  // typed at the end of a long path
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, text + "z");
}

TEST_F(EditPath, CharactersAreEditedWholeAndShownACellEach) {
    // The path keeps its bytes (UTF-8, a stray byte, a line feed); the line shows a cell for
    // each character, and the keys move and delete whole characters.
    path = "/J\xC3\xB6rg/\xE6\x97\xA5\xFF\n.741";
    run_until_wait([&] { edit_path(path, key::TAB, nullptr); });
    EXPECT_ROW(19, 26, "/J\x94rg/\xFE\xFE\n.741 ");
    EXPECT_EQ(cursor_col(), 26 + 13);

    for (int i = 0; i < 5; ++i) type(key::LEFT);  // onto the line feed
    type(key::BACKSPACE);                         // the stray byte goes
    type(key::BACKSPACE);                         // and the whole of the CJK character
    type_text("\x81");                            // "ü" typed: CP437 from the key decoder
    type(key::HOME);
    type(key::DEL);
    type(key::INS);
    type_text("\x84");  // "ä" over "J"
    type(key::ENTER);
    EXPECT_EQ(edit_path(path, key::TAB, nullptr), 3);
    EXPECT_EQ(path, "\xC3\xA4\xC3\xB6rg/\xC3\xBC\n.741");
}
