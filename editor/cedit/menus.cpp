// The three pop-up menus of the channel screen (File & Quit, Option, Transfer) and what the
// main loop does with the item chosen.
#include <cctype>
#include <cstdio>

#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

namespace {

struct MenuItem {
    int x, y;
    char letter;  // the letter in parentheses, which chooses the item at once
};

struct Menu {
    int x1, y1, x2, y2;
    int separators[2];  // lines, 0 when unused
    const MenuItem* items;
    int count;
    const char* const* labels;
    uint16_t own_key;  // the function key that opened the menu closes it again
};

const char* const F2_LABELS[4] = {"F1/               ", "F2/Cancel         ", "F3/               ",
                                  "F4/               "};
const char* const F3_LABELS[4] = {"F1/               ", "F2/               ", "F3/Cancel         ",
                                  "F4/               "};
const char* const F4_LABELS[4] = {"F1/               ", "F2/               ", "F3/               ",
                                  "F4/Cancel         "};

const MenuItem F2_ITEMS[] = {{22, 17, 'L'}, {22, 18, 'S'}, {22, 20, 'P'}, {22, 22, 'Q'}};
const MenuItem F3_ITEMS[] = {{42, 20, 'R'}, {42, 22, 'A'}};
const MenuItem F4_ITEMS[] = {{62, 18, 'W'}, {62, 19, 'R'}, {62, 21, 'S'}, {62, 22, 'C'}};

const Menu FILE_MENU = {21, 16, 40, 23, {19, 21}, F2_ITEMS, 4, F2_LABELS, key::F2};
const Menu OPTION_MENU = {41, 19, 60, 23, {21, 0}, F3_ITEMS, 2, F3_LABELS, key::F3};
const Menu TRANSFER_MENU = {61, 17, 80, 23, {20, 0}, F4_ITEMS, 4, F4_LABELS, key::F4};

void item_text(const Menu& m, int i, char* out, size_t size) {
    static const char* const FILE_TEXTS[] = {"Load CH Data(L)", "Save CH Data(S)",
                                             "Print CH Data(P)", "Quit Editor(Q)"};
    static const char* const OPTION_TEXTS[] = {"Radio Option(R)", "Auto Dialer(A)"};
    if (&m == &FILE_MENU) {
        std::snprintf(out, size, "%s", FILE_TEXTS[i]);
    } else if (&m == &OPTION_MENU) {
        std::snprintf(out, size, "%s", OPTION_TEXTS[i]);
    } else {
        switch (i) {
            case 0:
                std::snprintf(out, size, "Write CH Data(W)");
                break;
            case 1:
                std::snprintf(out, size, "Read CH Data(R)");
                break;
            case 2:
                std::snprintf(out, size, "Speed(S)%s", RSSPEED == 0 ? " 9600bps" : " 2400bps");
                break;
            default:
                std::snprintf(out, size, "COM Port(C)%s", RSCOMPORT == 0 ? " COM1" : " COM2");
                break;
        }
    }
}

void draw_items(const Menu& m, int selected) {
    for (int i = 0; i < m.count; ++i) {
        char text[32];
        item_text(m, i, text, sizeof text);
        con::textattr(i == selected ? ATTR_NORMAL : ATTR_REVERSE);
        con::gotoxy(m.items[i].x, m.items[i].y);
        con::cprintf(" %-17.17s", text);
    }
}

// Transfer items 2 and 3 switch their setting in place; the menu stays open.
bool acts_in_place(const Menu& m, int item) {
    if (&m != &TRANSFER_MENU || item < 2) return false;
    if (item == 2)
        RSSPEED = RSSPEED == 0 ? 1 : 0;
    else
        RSCOMPORT = RSCOMPORT == 0 ? 1 : 0;
    return true;
}

int run_menu(const Menu& m) {
    dsp_funckey(m.labels);
    SavedArea* area = save_text(m.x1, m.y1, m.x2, m.y2);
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
        if (k == key::ENTER) {
            if (acts_in_place(m, selected)) continue;
            result = selected;
            break;
        }
        if (k == key::UP) {
            if (selected > 0) --selected;
            continue;
        }
        if (k == key::DOWN) {
            if (selected < m.count - 1) ++selected;
            continue;
        }
        char c = static_cast<char>(std::toupper(k & 0xFF));
        int chosen = -1;
        for (int i = 0; i < m.count; ++i)
            if (c != 0 && m.items[i].letter == c) chosen = i;
        if (chosen < 0) continue;
        selected = chosen;
        if (acts_in_place(m, chosen)) continue;
        result = chosen;
        break;
    }
    load_text(area);
    return result;
}

// After the tables were replaced as a whole: cursor home, status line and table anew.
void show_new_data() {
    CURSOR = {};
    dsp_com_data();
    dsp_chall(0);
}

void quit_item() {
    const char* question =
        check_chg_buff() ? "The revised channel data has not been saved yet. Ending the program,OK?"
                         : "Ending the frequency programming. OK?";
    if (check_box(question, 1) == 1) end_program();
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
    switch (sel_f2_box()) {
        case 0:
            if (disk_load(0) == 0) show_new_data();
            break;
        case 1:
            disk_save();
            dsp_com_data();
            break;
        case 2:
            print_data();
            break;
        case 3:
            quit_item();
            break;
        default:
            break;
    }
}

void menu_option() {
    int choice = QT740SW == 1 ? 0 : sel_f3_box();
    if (choice == 0) {
        edit_common();
        dsp_com_data();
    } else if (choice == 1) {
        edit_dialer();
    }
}

void menu_transfer() {
    switch (sel_f4_box()) {
        case 0:
            send_clone(0);
            break;
        case 1:
            if (read_clone() == 0) show_new_data();
            break;
        default:
            break;
    }
}
