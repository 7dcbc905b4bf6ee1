// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_menu.h"

#include "keyin.h"
#include "platform/keycodes.h"
#include "platform/screen.h"

uint16_t key_code = 0;

// Main-row digits and keypad digits with Num Lock on; with Num Lock off the keypad gives the
// cursor words (End, Down) that only ring the bell.
const MenuKey MENU_KEYS[5] = {
    {0x0231, "qt34x"},  // "1" on the main keyboard
    {0x4F31, "qt34x"},  // "1" on the numeric keypad
    {0x0332, "qt74x"},  // "2" on the main keyboard
    {0x5032, "qt74x"},  // "2" on the numeric keypad
    {key::ESC, nullptr},
};

const MenuKey* find_menu_key(uint16_t word) {
    for (const MenuKey& k : MENU_KEYS)
        if (k.key_code == word) return &k;
    return nullptr;
}

void dsp_question(int attr) {
    // Cleared in the attribute still current (on the first pass the one found at start),
    // then the texts in `attr`.
    con::clrscr();
    con::textattr(attr);
    con::gotoxy(8, 5);
    con::cputs("Please select the transceiver which you use.");
    con::gotoxy(5, 6);
    con::cputs("1. QT341");
    con::gotoxy(5, 7);
    con::cputs("2. QT741");
    con::gotoxy(8, 20);
    con::cputs("Select no. or Alphabet ?");
    con::gotoxy(11, 21);
    con::cputs("Exit : ESC KEY");
    con::gotoxy(32, 20);
}

void f_menu(const std::function<void(const char* command)>& run_command) {
    con::text_info start;
    con::gettextinfo(&start);
    // Bright white keeps the background the screen had when the launcher started.
    const int bright_white = (start.attribute & 0x70) | 0x0F;
    con::window(1, 1, con::WIDTH, con::HEIGHT);
    con::clrscr();
    for (;;) {
        dsp_question(bright_white);
        const MenuKey* chosen = nullptr;
        while (!(chosen = find_menu_key(key_code = GETKEY()))) con::putch('\a');
        if (!chosen->command) break;
        run_command(chosen->command);
    }
    con::textattr(start.attribute);
    con::clrscr();
}
