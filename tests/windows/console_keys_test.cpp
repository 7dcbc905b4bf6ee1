// SPDX-License-Identifier: GPL-3.0-or-later
// Console key events -> BIOS key words and Shift, one row a case: the virtual key, the
// character the console says it typed and the state of the modifier keys, as the Windows
// console reports them, and the key the editor gets, which is the word the Unix decoder gives
// for the same key.
#include "platform/windows/console_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keycodes.h"

using platform::Key;
using platform::win::console_key;

namespace {

constexpr DWORD SHIFT = SHIFT_PRESSED, CTRL = LEFT_CTRL_PRESSED, RCTRL = RIGHT_CTRL_PRESSED,
                ALT = LEFT_ALT_PRESSED, ALTGR = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
                GREY = ENHANCED_KEY, NUMLOCK = NUMLOCK_ON, CAPS = CAPSLOCK_ON;
constexpr bool S = true;  // with Shift
constexpr bool UP = false;

struct Row {
    const char* what;
    WORD vk;
    wchar_t typed;
    DWORD state;
    Key key;  // word 0: no key
    bool application_keypad = false;
    bool down = true;
};

const std::vector<Row> ROWS = {
    // --- characters, with the US keyboard's scan codes whatever the layout ---
    {"letter", 'A', L'a', 0, {0x1E61}},
    {"capital letter with Shift", 'A', L'A', SHIFT, {0x1E41, S}},
    {"capital letter with Caps Lock", 'A', L'A', CAPS, {0x1E41}},
    {"digit on the main keyboard", '1', L'1', 0, {0x0231}},
    {"symbol with Shift", '1', L'!', SHIFT, {0x0221, S}},
    {"a German keyboard's Z key types y", 'Y', L'y', 0, {0x1579}},
    {"a character code page 437 has", 0xDE, L'\u00e9', 0, {0x0082}},
    {"a character code page 437 lacks", 0x45, L'\u20ac', ALTGR, {}},
    {"typed with no virtual key (pasted text)", 0, L'x', 0, {0x2D78}},
    {"Space", VK_SPACE, L' ', 0, {key::SPACE}},
    {"Shift+Space", VK_SPACE, L' ', SHIFT, {key::SPACE, S}},

    // --- AltGr: Ctrl+Alt with a character is that character ---
    {"AltGr+Q on a German keyboard", 'Q', L'@', ALTGR, {0x0340}},
    {"AltGr+ß on a German keyboard", 0xDB, L'\\', ALTGR, {0x2B5C}},
    {"AltGr+7 on a German keyboard", '7', L'{', ALTGR, {0x1A7B}},
    {"Ctrl+Alt+letter without a character", 'A', 0, CTRL | ALT, {0x1E00}},

    // --- Ctrl and Alt with character keys ---
    {"Ctrl+C is a key", 'C', 0x03, CTRL, {0x2E03}},
    {"right Ctrl+C", 'C', 0x03, RCTRL, {0x2E03}},
    {"Ctrl+H is not Backspace", 'H', 0x08, CTRL, {0x2308}},
    {"Ctrl+M is not Enter", 'M', 0x0D, CTRL, {0x320D}},
    {"Ctrl+2", '2', 0, CTRL, {0x0300}},
    {"Ctrl+[ by the character it makes", 0xDB, 0x1B, CTRL, {0x1A1B}},
    {"Ctrl+\\ by the character it makes", 0xDC, 0x1C, CTRL, {0x2B1C}},
    {"Ctrl+1 has no word", '1', 0, CTRL, {}},
    {"Alt+a", 'A', L'a', ALT, {0x1E00}},
    {"Alt+A with Shift", 'A', L'A', ALT | SHIFT, {0x1E00, S}},
    {"Alt+1", '1', L'1', ALT, {0x7800}},
    {"Alt+0", '0', L'0', ALT, {0x8100}},
    {"Alt+- (US minus key)", VK_OEM_MINUS, L'-', ALT, {0x8200}},
    {"Alt+comma has no word", VK_OEM_COMMA, L',', ALT, {}},

    // --- the keys of their own ---
    {"Esc (the console types ESC)", VK_ESCAPE, 0x1B, 0, {key::ESC}},
    {"Esc (Wine types nothing)", VK_ESCAPE, 0, 0, {key::ESC}},
    {"Alt+Esc has no word", VK_ESCAPE, 0x1B, ALT, {}},
    {"Enter", VK_RETURN, L'\r', 0, {key::ENTER}},
    {"Shift+Enter", VK_RETURN, L'\r', SHIFT, {key::ENTER, S}},
    {"Ctrl+Enter", VK_RETURN, L'\n', CTRL, {0x1C0A}},
    {"keypad Enter", VK_RETURN, L'\r', GREY, {key::ENTER}},
    {"Tab", VK_TAB, L'\t', 0, {key::TAB}},
    {"Shift+Tab is the back-tab", VK_TAB, L'\t', SHIFT, {key::BACK_TAB, S}},
    {"Ctrl+Tab has no word", VK_TAB, 0, CTRL, {}},
    {"Backspace", VK_BACK, 0x08, 0, {key::BACKSPACE}},
    {"Ctrl+Backspace", VK_BACK, 0x7F, CTRL, {0x0E7F}},

    // --- function keys, with and without Shift ---
    {"F1", VK_F1, 0, 0, {key::F1}},
    {"Shift+F1", VK_F1, 0, SHIFT, {0x5400, S}},
    {"Ctrl+F1", VK_F1, 0, CTRL, {0x5E00}},
    {"Alt+F1", VK_F1, 0, ALT, {0x6800}},
    {"F4", VK_F4, 0, 0, {key::F4}},
    {"F8", VK_F8, 0, 0, {key::F8}},
    {"Shift+F9", VK_F9, 0, SHIFT, {0x5C00, S}},
    {"F10", VK_F10, 0, 0, {key::F10}},
    {"F11", VK_F11, 0, 0, {platform::F11}},
    {"Shift+F12", VK_F12, 0, SHIFT, {0x8800, S}},

    // --- cursor keys: grey and keypad (Num Lock off) are the same key ---
    {"grey Up", VK_UP, 0, GREY, {key::UP}},
    {"Up as Wine gives it", VK_UP, 0, 0, {key::UP}},
    {"Shift+Down keeps its word", VK_DOWN, 0, SHIFT | GREY, {key::DOWN, S}},
    {"Ctrl+Left", VK_LEFT, 0, CTRL | GREY, {0x7300}},
    {"Alt+Right", VK_RIGHT, 0, ALT | GREY, {0x9D00}},
    {"grey Home", VK_HOME, 0, GREY, {key::HOME}},
    {"Shift+Home (sorts the channels)", VK_HOME, 0, SHIFT | GREY, {key::HOME, S}},
    {"keypad Home with Num Lock off", VK_HOME, 0, 0, {key::HOME}},
    {"End", VK_END, 0, GREY, {key::END}},
    {"PgUp", VK_PRIOR, 0, GREY, {key::PGUP}},
    {"Ctrl+PgDn", VK_NEXT, 0, CTRL | GREY, {0x7600}},
    {"Shift+Ins (inserts a channel)", VK_INSERT, 0, SHIFT | GREY, {key::INS, S}},
    {"Shift+Del (deletes a channel)", VK_DELETE, 0, SHIFT | GREY, {key::DEL, S}},
    {"keypad 5 with Num Lock off", VK_CLEAR, 0, 0, {platform::KEYPAD_BEGIN}},

    // --- the keypad with Num Lock on ---
    {"keypad 1 types a digit", VK_NUMPAD1, L'1', NUMLOCK, {0x0231}},
    {"keypad 1, application keypad", VK_NUMPAD1, L'1', NUMLOCK, {0x4F31}, true},
    {"keypad 2, application keypad", VK_NUMPAD2, L'2', NUMLOCK, {0x5032}, true},
    {"keypad point, application keypad", VK_DECIMAL, L'.', NUMLOCK, {0x532E}, true},
    {"keypad point typing the locale's comma", VK_DECIMAL, L',', NUMLOCK, {0x332C}},
    {"keypad +, application keypad", VK_ADD, L'+', NUMLOCK, {0x4E2B}, true},
    {"keypad /, application keypad", VK_DIVIDE, L'/', NUMLOCK | GREY, {0x352F}, true},
    {"keypad End with Num Lock off, application keypad", VK_END, 0, 0, {key::END}, true},
    {"Ctrl+keypad 1 has no word", VK_NUMPAD1, 0, NUMLOCK | CTRL, {}, true},

    // --- what is no key ---
    {"a key let go", 'A', L'a', 0, {}, false, UP},
    {"Shift alone", VK_SHIFT, 0, SHIFT, {}},
    {"Ctrl alone", VK_CONTROL, 0, CTRL, {}},
    {"Alt alone", VK_MENU, 0, ALT, {}},
    {"Caps Lock", VK_CAPITAL, 0, CAPS, {}},
    {"Home as tmux sends it to Wine: no virtual key", 0, 0, 0, {}},
    {"Ctrl+Break (the console's break, ignored)", VK_CANCEL, 0x03, CTRL, {}},
    {"Alt and keypad digits: the character on letting Alt go",
     VK_MENU,
     L'\u00e9',
     0,
     {0x0082},
     false,
     UP},
};

std::string describe(Key k) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04X%s", k.word, k.shift ? "+S" : "");
    return buf;
}

TEST(ConsoleKeys, EachEventGivesTheKeyOfTheUnixDecoder) {
    for (const Row& r : ROWS) {
        KEY_EVENT_RECORD e{};
        e.bKeyDown = r.down;
        e.wRepeatCount = 1;
        e.wVirtualKeyCode = r.vk;
        e.uChar.UnicodeChar = r.typed;
        e.dwControlKeyState = r.state;
        Key got = console_key(e, r.application_keypad);
        if (got.word == 0) got = {};
        EXPECT_EQ(describe(got), describe(r.key)) << r.what;
    }
}

}  // namespace
