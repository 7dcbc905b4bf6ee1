// SPDX-License-Identifier: GPL-3.0-or-later
// The three menus and what the channel screen does with their items.
#include <vector>

#include "cedit/cedit.h"
#include "editor/trans/data_file_fixture.h"
#include "trans/trans.h"

namespace {

// The channel screen as the program shows it after start-up, in a directory of its own.
class Menus : public DataFileTest {
protected:
    // The snapshot has to follow init_chdata, since Quit compares the data with it to decide which
    // question to ask. The drawing calls come last because dsp_chall paints the table that
    // init_chdata filled.
    void SetUp() override {
        DataFileTest::SetUp();
        init_chdata();
        set_chg_buff();  // the start-up's snapshot: nothing is changed yet
        start_box();
        dsp_funckey(nor_func_str);
        dsp_com_data();
        edit_title();
        dsp_chall(0);
    }
    // Runs the channel screen until the script is used up.
    void run_loop() {
        // Swallows only the end of the script, so a test can look at a question or window that is
        // still waiting for its answer. Other exceptions pass through to the test.
        try {
            for (;;) main_loop_pass();
        } catch (const platform::ScriptExhausted&) {
        }
    }
    // Searches the whole screen, wherever the text stands. A test that checks several cases
    // therefore has to clear the screen in between, or an old box would still be found.
    bool on_screen(const std::string& text) { return dump().find(text) != std::string::npos; }
};

TEST_F(Menus, FileMenuLayout) {
    // With no key queued, the menu paints itself and then throws at its first wait, which leaves
    // it open for the checks below. Returning instead would mean it had not waited.
    try {
        sel_f2_box();
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_ROW(17, 22, " Load CH Data(L)  ");
    EXPECT_ROW(18, 22, " Save CH Data(S)  ");
    EXPECT_ROW(20, 22, " Print CH Data(P) ");
    EXPECT_ROW(22, 22, " Quit Editor(Q)   ");
    EXPECT_EQ(attr(22, 17), 0x07) << "item 0 starts selected";
    EXPECT_EQ(attr(22, 18), 0x70);
    EXPECT_EQ(con::cell_at(21, 19).ch, 0xC3);
    EXPECT_EQ(con::cell_at(40, 21).ch, 0xB4);
    EXPECT_EQ(con::cell_at(21, 16).ch, 0xDA);
    EXPECT_ROW(25, 21, " F2/Cancel         ");
}

TEST_F(Menus, OptionAndTransferLayouts) {
    struct {
        int (*menu)();
        int x1, y1, x2, y2;
        std::vector<int> separators;
        std::vector<std::pair<int, std::string>> items;  // line, text at x1 + 1
        const char* labels;
    } cases[] = {
        {sel_f3_box,
         41,
         19,
         60,
         23,
         {21},
         {{20, " Radio Option(R)   "}, {22, " Auto Dialer(A)    "}},
         " F1/                 F2/                 F3/Cancel           F4/               "},
        {sel_f4_box,
         61,
         17,
         80,
         23,
         {20},
         {{18, " Write CH Data(W)  "},
          {19, " Read CH Data(R)   "},
          {21, " Speed(S) 9600bps  "},
          {22, " COM Port(C) COM1  "}},
         " F1/                 F2/                 F3/                 F4/Cancel         "},
    };
    for (auto& c : cases) {
        try {
            c.menu();
            FAIL();
        } catch (const platform::ScriptExhausted&) {
        }
        EXPECT_EQ(con::cell_at(c.x1, c.y1).ch, 0xDA);
        EXPECT_EQ(con::cell_at(c.x2, c.y2).ch, 0xD9);
        for (int y : c.separators) {
            EXPECT_EQ(con::cell_at(c.x1, y).ch, 0xC3) << y;
            for (int x = c.x1 + 1; x < c.x2; ++x) EXPECT_EQ(con::cell_at(x, y).ch, 0xC4) << x;
            EXPECT_EQ(con::cell_at(c.x2, y).ch, 0xB4) << y;
        }
        for (size_t i = 0; i < c.items.size(); ++i) {
            auto& [y, text] = c.items[i];
            // The box is 20 columns wide including its borders, which leaves 18 for the text, so
            // the expected string is cut to that width.
            EXPECT_ROW(y, c.x1 + 1, text.substr(0, 18));
            EXPECT_EQ(attr(c.x1 + 1, y), i == 0 ? 0x07 : 0x70) << y;
        }
        EXPECT_ROW(25, 1, std::string(c.labels));

        // Cancelled, the menu gives back what it covered.
        con::screen() = {};
        start_box();
        dsp_funckey(nor_func_str);
        dsp_com_data();
        edit_title();
        dsp_chall(0);
        std::vector<std::string> shown;
        for (int y = 1; y <= 24; ++y) shown.push_back(row(y));
        type(key::ESC);
        EXPECT_EQ(c.menu(), -1);
        for (int y = 1; y <= 24; ++y) EXPECT_EQ(row(y), shown[y - 1]) << y;
    }
}

// The counts are chosen so that wrapping round would show. Six Downs over four items would wrap to
// item 2 but must stop at 3, and two Downs over two items would wrap to 0 but must stop at 1.
TEST_F(Menus, SelectionStopsAtBothEnds) {
    type(key::UP);
    type(key::ENTER);
    EXPECT_EQ(sel_f2_box(), 0);
    for (int i = 0; i < 6; ++i) type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(sel_f2_box(), 3);
    type(key::DOWN);
    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(sel_f3_box(), 1);
}

// Letters work in either case and return the item's index at once, without Enter. The function key
// that opens a menu also closes it, with -1 just like Esc.
TEST_F(Menus, LettersAndCancelKeys) {
    struct {
        int (*menu)();
        uint16_t key;
        int expect;
    } cases[] = {
        {sel_f2_box, 'q', 3},      {sel_f2_box, 'L', 0},       {sel_f2_box, 'p', 2},
        {sel_f2_box, key::F2, -1}, {sel_f2_box, key::ESC, -1}, {sel_f3_box, 'a', 1},
        {sel_f3_box, key::F3, -1}, {sel_f4_box, 'w', 0},       {sel_f4_box, 'r', 1},
        {sel_f4_box, key::F4, -1},
    };
    for (auto& c : cases) {
        // Table entries below 0x100 are characters and have to be turned into key codes; the
        // others are key codes already.
        uint16_t k =
            c.key < 0x100 ? platform::key_for_char(static_cast<unsigned char>(c.key)) : c.key;
        type(k);
        EXPECT_EQ(c.menu(), c.expect) << std::hex << k;
    }
}

// The letters change the setting and leave the menu open. The first S takes RSSPEED from 0 to 1,
// and Esc does not take it back. In the second call S returns it to 0, shown as 9600bps, and C
// moves the port from 0 to 1, shown as COM2.
TEST_F(Menus, SpeedAndPortSwitchInPlace) {
    type_text("s");
    type(key::ESC);
    EXPECT_EQ(sel_f4_box(), -1);
    EXPECT_EQ(RSSPEED, 1) << "Esc leaves the speed as last shown";
    type_text("s");
    type_text("c");
    try {
        sel_f4_box();
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(RSSPEED, 0);
    EXPECT_EQ(RSCOMPORT, 1);
    EXPECT_ROW(21, 62, " Speed(S) 9600bps ");
    EXPECT_ROW(22, 62, " COM Port(C) COM2 ");
    EXPECT_EQ(attr(62, 22), 0x07) << "the letter selects its item";
}

// Enter on items 2 and 3 does the same as their letters: it switches the value and keeps the menu
// open. Only Esc ends it, with -1, so the caller is never given an index that it would have to act
// on.
TEST_F(Menus, EnterOnSpeedOrPortStartsNothing) {
    type(key::DOWN);
    type(key::DOWN);
    type(key::ENTER);
    type(key::DOWN);
    type(key::ENTER);
    type(key::ESC);
    EXPECT_EQ(sel_f4_box(), -1);
    EXPECT_EQ(RSSPEED, 1);
    EXPECT_EQ(RSCOMPORT, 1);
}

TEST_F(Menus, QuitAnsweredNoCarriesOn) {
    type(key::F2);
    type_text("q");
    type_text("n");
    run_loop();
    EXPECT_FALSE(on_screen("Ending the frequency programming. OK?")) << "the box is closed";
    EXPECT_ROW(25, 1, " F1/Help Info(H)   ");
}

TEST_F(Menus, QuitQuestionAfterStartUp) {
    type(key::F2);
    type_text("q");
    run_loop();
    EXPECT_TRUE(on_screen("Ending the frequency programming. OK?")) << dump();
}

// Quit judges by the contents and not by whether something was touched, so a value changed and put
// back does not count as unsaved. The first three cases cover channels, options and dialer
// memories, which the snapshot must all include.
TEST_F(Menus, QuitQuestionFollowsTheChanges) {
    const std::string unsaved = "The revised channel data has not been";  // its first line
    struct {
        const char* what;
        void (*change)();
        bool asks_unsaved;
    } cases[] = {
        {"a channel switched", [] { CHDATA[0].bclo = 1; }, true},
        {"an option stepped", [] { TUSTEP = 2; }, true},
        {"a dialer memory typed", [] { DIALDATA[0].dialcnt = 1; }, true},
        {"changed and changed back",
         [] {
             CHDATA[0].bclo = 1;
             CHDATA[0].bclo = 0;
         },
         false},
        {"changed, then the snapshot taken (a save)",
         [] {
             CHDATA[0].save = 1;
             set_chg_buff();
         },
         false},
    };
    for (auto& c : cases) {
        init_chdata();
        reset_editor_globals();
        init_chdata();
        // Taken after the reset and before the change, so that only this case's change can differ
        // from it. Without the reset, an option left over from an earlier case would be carried
        // along.
        set_chg_buff();
        c.change();
        con::screen() = {};
        type(key::F2);
        type_text("q");
        run_loop();
        EXPECT_EQ(on_screen(unsaved), c.asks_unsaved) << c.what;
        // Exactly one of the two questions may appear.
        EXPECT_EQ(on_screen("Ending the frequency programming. OK?"), !c.asks_unsaved) << c.what;
    }
}

// EXPECT_EXIT runs the statement in a child process, so the exit does not end the test program
// itself.
TEST_F(Menus, QuitAnsweredYesEndsWithExitCodeZero) {
    type_text("f");
    type_text("q");
    type_text("y");
    EXPECT_EXIT(run_loop(), ::testing::ExitedWithCode(0), "");
}

// A single key is typed and no menu item is chosen, so the editor's title can appear only if the
// key leads straight to it.
TEST_F(Menus, OptionKeyOnTheFirstVariantOpensTheOptionEditor) {
    QT740SW = 1;
    for (uint16_t k : {key::F3, platform::key_for_char('o')}) {
        con::screen() = {};
        type(k);
        run_loop();
        EXPECT_TRUE(on_screen("Edit option data")) << dump();
    }
}

TEST_F(Menus, LoadPutsTheCursorHomeAndCountsAsSaved) {
    dir.write("ch.741", file_with_channel(435'000'000));
    set_editname(dir / "noname.741");
    CHDATA[3].bclo = 1;  // unsaved
    // Away from home in all three fields, so that each of them has to be reset by the load.
    CURSOR = {3, 5, 2};
    type(key::F2);
    type_text("l");
    type(key::DOWN);  // past ".." to the file
    type(key::ENTER);
    type_text("y");  // the unsaved data may go
    run_loop();
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
    EXPECT_EQ(CURSOR.cmdx, 0);
    EXPECT_EQ(CURSOR.cmdy, 0);
    EXPECT_EQ(CURSOR.cmdo, 0);
    EXPECT_ROW(7, 1, " 00  435.0000");
    EXPECT_TRUE(on_screen("ch.741")) << "the status line names the file";

    // The load has to renew the snapshot as well. If it did not, the loaded table would differ
    // from the old snapshot and Quit would ask about unsaved data.
    type(key::F2);
    type_text("q");
    run_loop();
    EXPECT_TRUE(on_screen("Ending the frequency programming. OK?")) << dump();
}

TEST_F(Menus, SaveShowsTheNameAndCountsAsSaved) {
    set_editname(dir / "noname.741");
    CHDATA[3].bclo = 1;  // unsaved
    type(key::F2);
    type_text("s");
    type(key::ENTER);  // the name offered
    run_loop();
    EXPECT_TRUE(dir.exists("noname.741"));
    EXPECT_TRUE(on_screen("File:" + dir.path() + "/noname.741")) << dump();

    // The changed row is still in the table after a save, so the plain question shows that the
    // save took a new snapshot.
    type(key::F2);
    type_text("q");
    run_loop();
    EXPECT_TRUE(on_screen("Ending the frequency programming. OK?")) << dump();
}

// The position is away from home in all three fields, so a reset done before the load is certain
// would be noticed.
TEST_F(Menus, CancelledLoadKeepsTheCursor) {
    CURSOR = {3, 5, 2};
    type(key::F2);
    type_text("l");
    type(key::ESC);  // whatever the load asks, it is declined
    run_loop();
    EXPECT_EQ(CURSOR.cmdx, 3);
    EXPECT_EQ(CURSOR.cmdy, 5);
    EXPECT_EQ(CURSOR.cmdo, 2);
}

}  // namespace
