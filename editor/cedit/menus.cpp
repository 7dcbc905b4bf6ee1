// SPDX-License-Identifier: GPL-3.0-or-later
// The three pop-up menus of the channel screen (File & Quit, Option, Transfer) and what the
// main loop does with the item chosen.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

namespace {

// One item: where it stands, its text (the letter in parentheses chooses it at once), the
// setting it shows after the text, and what choosing it does. An item that switches a setting
// in place leaves the menu open; any other ends the menu, and the main loop then carries out
// its action.
struct MenuItem {
    int x, y;
    const char* text;
    const char* (*setting)();  // null: the text alone
    void (*action)();
    bool in_place;
};

struct Menu {
    int x1, y1, x2, y2;
    int separators[2];  // lines, 0 when unused
    const MenuItem* items;
    int count;
    const char* const* labels;
    uint16_t own_key;  // the function key that opened the menu closes it again
};

// After the tables were replaced as a whole: cursor home, status line and table anew.
void show_new_data() {
    CURSOR = {};
    dsp_com_data();
    dsp_chall(0);
}

void load_item() {
    if (disk_load(0) == 0) show_new_data();
}
void save_item() {
    disk_save();
    dsp_com_data();  // the file name on the status line may have changed
}
void print_item() {
    print_data();
}
void quit_item() {
    const char* question =
        check_chg_buff() ? "The revised channel data has not been saved yet. Ending the program,OK?"
                         : "Ending the frequency programming. OK?";
    if (check_box(question, 1) == 1) end_program();
}
void option_item() {
    edit_common();
    dsp_com_data();  // the channel step on the status line may have changed
}
void write_item() {
    send_clone(0);
}
void read_item() {
    if (read_clone() == 0) show_new_data();
}
void switch_speed() {
    RSSPEED = RSSPEED == 0 ? 1 : 0;
}
void switch_port() {
    RSCOMPORT = RSCOMPORT == 0 ? 1 : 0;
}
const char* speed_setting() {
    return RSSPEED == 0 ? " 9600bps" : " 2400bps";
}
const char* port_setting() {
    return RSCOMPORT == 0 ? " COM1" : " COM2";
}

const MenuItem FILE_ITEMS[] = {
    {22, 17, "Load CH Data(L)", nullptr, load_item, false},
    {22, 18, "Save CH Data(S)", nullptr, save_item, false},
    {22, 20, "Print CH Data(P)", nullptr, print_item, false},
    {22, 22, "Quit Editor(Q)", nullptr, quit_item, false},
};
const MenuItem OPTION_ITEMS[] = {
    {42, 20, "Radio Option(R)", nullptr, option_item, false},
    {42, 22, "Auto Dialer(A)", nullptr, edit_dialer, false},
};
const MenuItem TRANSFER_ITEMS[] = {
    {62, 18, "Write CH Data(W)", nullptr, write_item, false},
    {62, 19, "Read CH Data(R)", nullptr, read_item, false},
    {62, 21, "Speed(S)", speed_setting, switch_speed, true},
    {62, 22, "COM Port(C)", port_setting, switch_port, true},
};

const char* const F2_LABELS[4] = {F1_NONE, F2_CANCEL, F3_NONE, F4_NONE};
const char* const F3_LABELS[4] = {F1_NONE, F2_NONE, F3_CANCEL, F4_NONE};
const char* const F4_LABELS[4] = {F1_NONE, F2_NONE, F3_NONE, F4_CANCEL};

const Menu FILE_MENU = {21, 16, 40, 23, {19, 21}, FILE_ITEMS, 4, F2_LABELS, key::F2};
const Menu OPTION_MENU = {41, 19, 60, 23, {21, 0}, OPTION_ITEMS, 2, F3_LABELS, key::F3};
const Menu TRANSFER_MENU = {61, 17, 80, 23, {20, 0}, TRANSFER_ITEMS, 4, F4_LABELS, key::F4};

// The letter in parentheses in an item's text.
char letter_of(const MenuItem& item) {
    const char* open = std::strchr(item.text, '(');
    return open ? open[1] : 0;
}

void draw_items(const Menu& m, int selected) {
    for (int i = 0; i < m.count; ++i) {
        const MenuItem& item = m.items[i];
        char text[32];
        std::snprintf(text, sizeof text, "%s%s", item.text, item.setting ? item.setting() : "");
        con::textattr(i == selected ? ATTR_NORMAL : ATTR_REVERSE);
        con::gotoxy(item.x, item.y);
        con::cprintf(" %-17.17s", text);
    }
}

int run_menu(const Menu& m) {
    dsp_funckey(m.labels);
    SavedText area = save_text(m.x1, m.y1, m.x2, m.y2);
    dsp_box(m.x1, m.y1, m.x2, m.y2, 1, 0);
    for (int line : m.separators) {
        if (line == 0) continue;
        con::gotoxy(m.x1, line);
        con::putch(0xC3);
        for (int i = 0; i < 18; ++i) con::putch(0xC4);
        con::putch(0xB4);
    }
    flush_keys();
    int selected = 0, result = -1;
    for (;;) {
        draw_items(m, selected);
        uint16_t k = wait_key();
        if (k == key::ESC || k == m.own_key) break;
        int chosen = -1;
        if (k == key::ENTER) {
            chosen = selected;
        } else if (k == key::UP) {
            if (selected > 0) --selected;
        } else if (k == key::DOWN) {
            if (selected < m.count - 1) ++selected;
        } else {
            char c = static_cast<char>(std::toupper(k & 0xFF));
            for (int i = 0; i < m.count; ++i)
                if (c != 0 && letter_of(m.items[i]) == c) chosen = i;
        }
        if (chosen < 0) continue;
        selected = chosen;
        if (m.items[chosen].in_place) {
            m.items[chosen].action();
            continue;
        }
        result = chosen;
        break;
    }
    load_text(std::move(area));
    return result;
}

// Carries out the item the menu returned, if any.
void carry_out(const Menu& m, int chosen) {
    if (chosen >= 0) m.items[chosen].action();
}

}  // namespace

int sel_f2_box() {
    return run_menu(FILE_MENU);
}
int sel_f3_box() {
    return run_menu(OPTION_MENU);
}
int sel_f4_box() {
    return run_menu(TRANSFER_MENU);
}

void menu_file_quit() {
    carry_out(FILE_MENU, sel_f2_box());
}

// The first variant has no auto dialer: its option key goes straight to the option screen.
void menu_option() {
    carry_out(OPTION_MENU, QT740SW == 1 ? 0 : sel_f3_box());
}

void menu_transfer() {
    carry_out(TRANSFER_MENU, sel_f4_box());
}
