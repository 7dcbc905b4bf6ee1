#include "support/screen_fixture.h"

using CheckBox = ScreenTest;

TEST_F(CheckBox, WorkedExampleGeometryAndRestore) {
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
    EXPECT_EQ(attr(54, 16), 0x07);
    EXPECT_ROW(25, 1, " F1/               ");
}
