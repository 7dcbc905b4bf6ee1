// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-dialer memories: character code, memory lines, the string editor and the pop-up.
#include <string>
#include <vector>

#include "common/common.h"
#include "support/screen_fixture.h"

namespace {

// Fixture for the dialer tests. Each one fills DIALDATA or scripts keys, then calls either
// edit_dial_data for one memory or edit_dialer for the whole pop-up, and checks the stored codes
// and the painted screen. A wait for a key with an empty script throws ScriptExhausted, which
// stops the code with its screen still up.
class Dialer : public ScreenTest {
protected:
    // Sets the count and only the codes given; codes further on in the memory keep their old
    // values. More than 16 codes would run past what codes_of reads as the memory.
    static void store(int m, std::vector<uint8_t> codes) {
        DIALDATA[m].dialcnt = static_cast<uint8_t>(codes.size());
        for (size_t j = 0; j < codes.size(); ++j) DIALDATA[m].dialdt[j] = codes[j];
    }
    static std::string text_of(int m) {
        // Sixteen characters, blank-padded, and the terminating zero.
        char s[17];
        make_dial_str(m, s);
        return s;
    }
    // Returns all 16 codes whatever dialcnt says, so that leftovers beyond the count show up in a
    // comparison.
    static std::vector<uint8_t> codes_of(int m) {
        return {DIALDATA[m].dialdt, DIALDATA[m].dialdt + 16};
    }
    // Runs the pop-up on the keys typed so far and stops it where it waits for the next one.
    void run_until_waiting() {
        // A normal return means a key closed the pop-up too early, so it counts as a failure.
        try {
            edit_dialer();
            FAIL() << "the dialer returned";
        } catch (const platform::ScriptExhausted&) {
        }
    }
    // Edits memory m with the given keys (the first one starts the edit).
    void edit(int m, const std::vector<uint16_t>& keys) {
        // keys[0] goes in as the argument, so only the rest are scripted, and that must happen
        // before the call. The script check afterwards catches an edit that ended before using all
        // its keys.
        for (size_t k = 1; k < keys.size(); ++k) type(keys[k]);
        edit_dial_data(m, keys[0]);
        EXPECT_TRUE(term.script_done());
    }
    static std::vector<uint8_t> padded(std::vector<uint8_t> v) {
        v.resize(16, 0);
        return v;
    }
};

// The low byte is the character and the high byte the scan code: 0x0635 is '5' (0x35).
constexpr uint16_t K0 = 0x0B30, K1 = 0x0231, K2 = 0x0332, K3 = 0x0433, K5 = 0x0635, K9 = 0x0A39;

}  // namespace

TEST_F(Dialer, CheckDialKey) {
    struct Case {
        uint16_t key;
        int16_t expect;
    };
    // Letters A to D count in either case and come back as capitals; a key that cannot be dialled
    // gives -1.
    const Case cases[] = {
        {K0, '0'},
        {K9, '9'},
        {0x1E61, 'A'},
        {0x3064, 'D'},
        {0x1E41, 'A'},
        {0x2E43, 'C'},
        {0x0923, '#'},
        {0x092A, '*'},
        {0x0C2D, '-'},
        {0x1265, -1} /* e */,
        {0x1245, -1},
        {0x1C0D, -1},
        {0x3920, -1},
        {0x4B00, -1},
        {0x0D2B, -1} /* + */,
        {0x352F, -1},
        {0x0031, '1'} /* only the character byte counts */,
    };
    for (const Case& c : cases) EXPECT_EQ(check_dial_key(c.key), c.expect) << std::hex << c.key;
}

TEST_F(Dialer, CharacterCodeOnScreen) {
    // 0x0A to 0x0D show as A to D, 0x0E as # and 0x0F as *. The three codes from 0x80 to 0x8F all
    // show as a dash, and the last four, which have no character, as question marks.
    store(0, {0, 9, 0x0A, 0x0D, 0x0E, 0x0F, 0x80, 0x85, 0x8F, 0x20, 0x10, 0x90, 0xFF});
    EXPECT_EQ(text_of(0), "09AD#*---????   ");
    store(1, {1, 2, 3});
    DIALDATA[1].dialdt[3] = 4;  // beyond the count: not shown
    EXPECT_EQ(text_of(1), "123             ");
    EXPECT_EQ(text_of(2), std::string(16, ' '));
}

TEST_F(Dialer, MemoryLineFormat) {
    store(0, {1, 2, 3});
    store(8, std::vector<uint8_t>(16, 0x0F));
    dsp_one_dial(0, 0);
    // The second argument picks the look: 0 gives attribute 0x70, 1 the 0x07 of the current
    // memory.
    dsp_one_dial(8, 1);
    EXPECT_ROW(11, 43, " M1: 123              ");
    EXPECT_EQ(con::cell_at(42, 11).ch, ' ');  // nothing drawn before column 43
    EXPECT_ROW(19, 43, " M9: **************** ");
    EXPECT_EQ(con::cell_at(65, 19).ch, ' ');  // nor after column 64
    EXPECT_EQ(attr(43, 11), 0x70);
    EXPECT_EQ(attr(64, 11), 0x70);
    EXPECT_EQ(attr(43, 19), 0x07);
    EXPECT_EQ(attr(64, 19), 0x07);
}

TEST_F(Dialer, PopUpLooksAsItShould) {
    run_until_waiting();
    EXPECT_ROW(10, 41, "\xDA\xC4\xC4 Edit auto dialer \xC4\xC4\xC4\xC4\xBF");
    EXPECT_ROW(11, 41,
               "\xB3"
               "  M1:                   "
               "\xB3");
    EXPECT_ROW(19, 43, " M9:                  ");
    EXPECT_EQ(con::cell_at(41, 20).ch, 0xC0);
    EXPECT_EQ(con::cell_at(66, 20).ch, 0xD9);
    EXPECT_EQ(attr(43, 11), 0x07);  // M1 is the current memory
    EXPECT_EQ(attr(43, 12), 0x70);
    EXPECT_ROW(25, 1,
               " F1/Help Info        F2/                 F3/                 F4/Return Editor   ");
}

TEST_F(Dialer, UpAndDownWrap) {
    struct Case {
        std::vector<uint16_t> keys;
        int current;
    };
    // Nine memories, so Up from index 0 lands on 8 and nine Downs come back to 0.
    const Case cases[] = {
        {{key::UP}, 8},
        {{key::DOWN}, 1},
        {{key::UP, key::DOWN}, 0},
        {{key::UP, key::DOWN, key::DOWN}, 1},
        {{key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN, key::DOWN,
          key::DOWN},
         0},
    };
    for (const Case& c : cases) {
        con::screen() = {};
        for (uint16_t k : c.keys) type(k);
        run_until_waiting();
        for (int m = 0; m < 9; ++m)
            EXPECT_EQ(attr(44, 11 + m), m == c.current ? 0x07 : 0x70) << "memory " << m + 1;
    }
}

TEST_F(Dialer, KeysTypedAheadAreDroppedBeforeEachWait) {
    // One Down of the burst takes effect and the other two are discarded, so the bar rests on M2
    // and not on M4.
    type_ahead({{key::DOWN, false}, {key::DOWN, false}, {key::DOWN, false}});
    run_until_waiting();
    for (int m = 0; m < 9; ++m)
        EXPECT_EQ(attr(44, 11 + m), m == 1 ? 0x07 : 0x70) << "memory " << m + 1;
}

TEST_F(Dialer, TypingStartsANewStringKeptWithEnterDroppedWithEsc) {
    store(0, {1, 2, 3});
    edit(0, {K5, key::ESC});
    EXPECT_EQ(text_of(0), "123             ");
    EXPECT_EQ(DIALDATA[0].dialcnt, 3);

    edit(0, {K5, key::ENTER});
    EXPECT_EQ(text_of(0), "5               ");
    EXPECT_EQ(DIALDATA[0].dialcnt, 1);
    EXPECT_EQ(codes_of(0), padded({5}));  // the old characters are cleared
}

TEST_F(Dialer, TheSameThroughThePopUp) {
    store(2, {1, 2, 3});
    type(key::DOWN);
    type(key::DOWN);
    // Typing on M3 opens the string editor inside the pop-up. F4 there ends only the edit, which
    // is why the next digit can start a new string; the last Esc closes the pop-up itself.
    type(K5);
    type(K9);
    type(key::F4);  // drops the string
    type(K5);
    type(key::ENTER);  // keeps this one
    type(key::ESC);
    edit_dialer();
    EXPECT_EQ(text_of(2), "5               ");
    EXPECT_TRUE(term.script_done());
}

TEST_F(Dialer, ScreenWhileEditing) {
    store(0, {1, 2, 3});
    type(K5);
    type(K9);
    run_until_waiting();
    EXPECT_ROW(11, 47, " 59               ");
    EXPECT_EQ(attr(48, 11), 0x07);
    // The field starts at column 48, so two characters put the cursor at 50.
    EXPECT_EQ(con::wherex(), 50);  // after the last character
    EXPECT_EQ(con::wherey(), 11);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_UNDERLINE);  // insert mode
    EXPECT_ROW(25, 1,
               " F1/Help Info        F2/                 F3/                 F4/Cancel          ");

    con::screen() = {};
    type(K5);
    type(key::INS);
    run_until_waiting();
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_BLOCK);  // overwrite mode
}

TEST_F(Dialer, EnterOnAnEmptyMemory) {
    try {
        edit_dial_data(4, key::ENTER);
        FAIL();
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(con::wherex(), 48);  // the start of the field
    EXPECT_EQ(con::wherey(), 15);
    con::screen() = {};
    DIALDATA[4].dialdt[0] = 7;  // a stale code beyond the count
    edit(4, {key::ENTER, key::ENTER});
    EXPECT_EQ(DIALDATA[4].dialcnt, 0);
    EXPECT_EQ(codes_of(4), padded({}));
}

TEST_F(Dialer, OtherKeysStartNoEdit) {
    store(0, {1, 2, 3});
    // No keys are scripted, so an edit started by mistake would throw ScriptExhausted. The cast
    // gives the list a single element type.
    for (uint16_t k : {key::SPACE, key::TAB, key::F2, key::INS, uint16_t(0x1265)}) {
        edit_dial_data(0, k);
        EXPECT_EQ(text_of(0), "123             ");
    }
    EXPECT_EQ(row(25), std::string(80, ' '));  // not even the label bar changed
}

TEST_F(Dialer, EditingKeys) {
    struct Case {
        std::vector<uint8_t> before;
        std::vector<uint16_t> keys;  // after the Enter that opens the memory
        const char* after;
    };
    // The cursor starts after the last character. For "159", two Lefts put it on the 2, then 5 and
    // 9 overwrite 2 and 3. For "12935", the 5 is appended in overwrite mode, the second Ins
    // returns to insert mode, and the 9 goes in before the 3.
    const Case cases[] = {
        {{1, 2, 3}, {K5}, "1235"},
        {{1, 2, 3}, {key::LEFT, K5}, "1253"},
        {{1, 2, 3}, {key::LEFT, key::LEFT, key::LEFT, key::LEFT, K5}, "5123"},
        {{1, 2, 3}, {key::LEFT, key::RIGHT, key::RIGHT, K5}, "1235"},
        {{1, 2, 3}, {key::BACKSPACE}, "12"},
        {{1, 2, 3}, {key::LEFT, key::BACKSPACE}, "13"},
        {{1, 2, 3}, {key::LEFT, key::LEFT, key::LEFT, key::BACKSPACE}, "123"},
        {{1, 2, 3}, {key::DEL}, "123"},
        {{1, 2, 3}, {key::LEFT, key::DEL}, "12"},
        {{1, 2, 3}, {key::LEFT, key::LEFT, key::LEFT, key::DEL, key::DEL}, "3"},
        {{1, 2, 3}, {key::LEFT, key::LEFT, key::INS, K5, K9}, "159"},
        {{1, 2, 3}, {key::LEFT, key::INS, K5, K9}, "1259"},  // past the end it appends
        {{1, 2, 3}, {key::INS, K5, key::INS, key::LEFT, key::LEFT, K9}, "12935"},
        {{1, 2, 3}, {key::SPACE, key::TAB, key::HOME, 0x1265, K0}, "1230"},
        {{}, {0x1E61, 0x3062, 0x2E63, 0x2064}, "ABCD"},
        {{}, {0x0923, 0x092A, 0x0C2D}, "#*-"},
    };
    for (const Case& c : cases) {
        store(0, c.before);
        // The first Enter opens the memory with its old string and the last one saves it.
        std::vector<uint16_t> keys = {key::ENTER};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back(key::ENTER);
        edit(0, keys);
        std::string expect = c.after;
        expect.resize(16, ' ');
        EXPECT_EQ(text_of(0), expect) << "case ending in " << c.after;
    }
}

TEST_F(Dialer, StoredCodes) {
    edit(0, {0x1E61, 0x3062, 0x2E63, 0x2064, 0x0923, 0x092A, 0x0C2D, K0, K9, key::ENTER});
    EXPECT_EQ(DIALDATA[0].dialcnt, 9);
    EXPECT_EQ(codes_of(0), padded({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x80, 0, 9}));
}

TEST_F(Dialer, CodesFromARadioStoredBackAsTheEditorKnowsThem) {
    // Saving goes through the displayed characters, so codes without an exact counterpart change:
    // 0x85 shows as a dash and returns as 0x80, 0x20 shows as a question mark and returns as 0.
    // The count stays 4.
    store(3, {1, 0x85, 0x20, 2});
    EXPECT_EQ(text_of(3), "1-?2            ");
    edit(3, {key::ENTER, key::ENTER});
    EXPECT_EQ(DIALDATA[3].dialcnt, 4);
    EXPECT_EQ(codes_of(3), padded({1, 0x80, 0, 2}));
    EXPECT_EQ(text_of(3), "1-02            ");
}

TEST_F(Dialer, SixteenCharactersAtMost) {
    const std::vector<uint8_t> full(16, 1);
    const std::string ones(16, '1');

    // Insert mode: nothing more goes in, at the end or inside.
    store(0, full);
    edit(0, {key::ENTER, K5, key::LEFT, key::LEFT, K5, key::ENTER});
    EXPECT_EQ(text_of(0), ones);
    EXPECT_EQ(DIALDATA[0].dialcnt, 16);

    // Overwrite mode: replacements yes, an appended character no.
    store(0, full);
    // The first 5 would be a 17th character and is refused. Two Lefts reach the 15th place, 5 and
    // 9 replace the last two, and the 3 is refused at the end again.
    edit(0, {key::ENTER, key::INS, K5, key::LEFT, key::LEFT, K5, K9, K3, key::ENTER});
    EXPECT_EQ(text_of(0),
              "11111111111111"
              "59");
    EXPECT_EQ(DIALDATA[0].dialcnt, 16);

    // Typing a new string stops at 16 characters.
    std::vector<uint16_t> keys(20, K2);
    keys.push_back(key::ENTER);
    edit(1, keys);
    EXPECT_EQ(text_of(1), std::string(16, '2'));
    EXPECT_EQ(DIALDATA[1].dialcnt, 16);
}

TEST_F(Dialer, EscAndF4LeaveThePopUpAndRestoreTheScreen) {
    for (uint16_t leave : {key::ESC, key::F4}) {
        con::screen() = {};
        con::screen().cells[14][50].ch = 'Z';
        type(leave);
        edit_dialer();
        EXPECT_EQ(con::cell_at(51, 15).ch, 'Z');
        EXPECT_EQ(con::cell_at(41, 10).ch, ' ');
    }
}
