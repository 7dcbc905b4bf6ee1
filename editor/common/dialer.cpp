// SPDX-License-Identifier: GPL-3.0-or-later
// The nine auto-dialer memories: their character code, their lines on screen, the string
// editor of one memory and the "Edit auto dialer" pop-up.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/common.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "ibmpcsys/scroll_list.h"
#include "radio/value_text.h"

namespace {

constexpr int DIAL_MAX = 16;

// The pop-up, its memory lines (memory yy on line DIAL_FIRST_LINE + yy) and the entry field
// over the digits of a line.
constexpr int BOX_LEFT = 41, BOX_TOP = 10, BOX_RIGHT = 66, BOX_BOTTOM = 20;
constexpr int TITLE_X = 44;
constexpr int DIAL_LINE_X = 43;
// The field covers the digits exactly: a line's " M1: " takes five columns from 43, so its digits
// start at 48, and the field's own leading blank at 47 puts its text there too.
constexpr int DIAL_FIELD_X = 47;
constexpr int DIAL_FIRST_LINE = 11;

FuncLabels& funcex = RETURN_LABELS;

// What the radio stores for a character of the edit buffer; "?" (a code the editor does not
// know) goes back as 0.
uint8_t dial_code(char c) {
    // Digits keep their value and letters follow on from 0x0A, so 'C' becomes 0x0C.
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'D') return static_cast<uint8_t>(c - 'A' + 0x0A);
    if (c == '#') return 0x0E;
    if (c == '*') return 0x0F;
    if (c == '-') return 0x80;
    return 0;
}

int dial_count(int yy) {
    // A count above 16 in the record is cut to 16, which keeps the cursor and the terminator set
    // from it inside the edit buffer.
    return DIALDATA[yy].dialcnt < DIAL_MAX ? DIALDATA[yy].dialcnt : DIAL_MAX;
}

}  // namespace

const ScrollList DIALER_LIST = {
    .lines = DIAL_COUNT, .wrap = true, .drop = DropKeys::before_each_key, .help = "edit_dialer"};

int16_t check_dial_key(uint16_t key) {
    // The low byte holds the character. Letters are accepted in either case and returned as
    // capitals, the only form dial_code knows.
    int c = key & 0xFF;
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
    int up = std::toupper(c);
    if (up >= 'A' && up <= 'D') return static_cast<int16_t>(up);
    if (c == '*' || c == '#' || c == '-') return static_cast<int16_t>(c);
    return -1;
}

void make_dial_str(int yy, char* sp) {
    // `sp` must have room for 17 bytes; longer text is cut at 16 characters.
    std::snprintf(sp, DIAL_MAX + 1, "%s", radio::dial_text(DIALDATA[yy]).c_str());
}

void dsp_one_dial(int yy, int col) {
    char text[DIAL_MAX + 1];
    make_dial_str(yy, text);
    con::textattr(col != 0 ? ATTR_NORMAL : ATTR_REVERSE);
    con::gotoxy(DIAL_LINE_X, DIAL_FIRST_LINE + yy);
    con::cprintf(" M%d: %s ", yy + 1, text);
}

void dsp_all_dial() {
    for (int yy = 0; yy < DIAL_COUNT; ++yy) dsp_one_dial(yy, 0);
}

void edit_dial_data(int cmd, uint16_t key) {
    int16_t first = check_dial_key(key);
    if (first < 0 && key != key::ENTER) return;
    dsp_funckey(UNDOFUNC);

    char dt[20] = {};
    int loc;
    // Enter opens the stored text with the cursor at its end; a dial character starts a new text
    // that replaces the old one if it is accepted.
    if (first < 0) {
        make_dial_str(cmd, dt);
        loc = dial_count(cmd);
        // make_dial_str pads with blanks, so the text is cut at its count. Otherwise strlen would
        // give 16 and the padding would be stored as digits.
        dt[loc] = '\0';
    } else {
        dt[0] = static_cast<char>(first);
        loc = 1;
    }
    int ovw = 0;
    // -1 keeps the loop going, 0 stores the text and 1 leaves the memory as it was.
    int ret = -1;
    con::textattr(ATTR_NORMAL);

    while (ret == -1) {
        cursor_disp(0);
        con::gotoxy(DIAL_FIELD_X, DIAL_FIRST_LINE + cmd);
        // Padding to 16 columns wipes characters left on the screen after a deletion.
        con::cprintf(" %-16.16s ", dt);
        con::gotoxy(DIAL_FIELD_X + 1 + loc, DIAL_FIRST_LINE + cmd);
        cursor_disp(ovw != 0 ? 2 : 1);

        uint16_t k = wait_key();
        int len = static_cast<int>(std::strlen(dt));
        switch (k) {
            case key::ESC:
            case key::F4:
                ret = 1;
                break;
            case key::ENTER:
                ret = 0;
                break;
            case key::F1:
                dsp_help("edit_dialer");
                break;
            case key::LEFT:
                if (loc > 0) --loc;
                break;
            case key::RIGHT:
                if (loc < len) ++loc;
                break;
            case key::INS:
                ovw = !ovw;
                break;
            case key::DEL:
                // The len - loc bytes moved include the NUL: deleting at 1 in "1234" moves "34"
                // and its NUL, leaving "134".
                if (loc < len) std::memmove(dt + loc, dt + loc + 1, len - loc);
                break;
            case key::BACKSPACE:
                if (loc > 0) {
                    std::memmove(dt + loc - 1, dt + loc, len - loc + 1);
                    --loc;
                }
                break;
            default: {
                int16_t c = check_dial_key(k);
                if (c <= 0) break;
                // Overwriting leaves the length alone, so it still works in a full text. At the
                // end of the text it falls through to appending, which ignores the key once 16
                // characters are in.
                if (ovw != 0 && loc < len) {
                    dt[loc++] = static_cast<char>(c);
                } else if (len < DIAL_MAX) {  // append, or insert before loc
                    std::memmove(dt + loc + 1, dt + loc, len - loc + 1);
                    dt[loc++] = static_cast<char>(c);
                }
                break;
            }
        }
    }
    cursor_disp(0);

    if (ret == 0) {
        dialblock& m = DIALDATA[cmd];
        m.dialcnt = static_cast<uint8_t>(std::strlen(dt));
        // Places after the count are cleared to 0, so nothing of a longer previous number stays in
        // the record.
        for (int j = 0; j < DIAL_MAX; ++j) m.dialdt[j] = j < m.dialcnt ? dial_code(dt[j]) : 0;
    }
}

void edit_dialer() {
    SavedText area =
        titled_box(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, TITLE_X, " Edit auto dialer ");
    dsp_funckey(funcex);
    ListPlace at;
    run_list(DIALER_LIST, DIAL_COUNT, at,
             {.draw = [](int line, int, bool cursor) { dsp_one_dial(line, cursor ? 1 : 0); },
              .other_key = [](uint16_t key, const ListPlace& at) -> std::optional<int> {
                  if (key == key::ESC || key == key::F4) return 0;
                  edit_dial_data(at.entry(), key);
                  // The entry field puts up its own function key labels, so the pop-up's are
                  // restored before the list goes on.
                  dsp_funckey(funcex);
                  return std::nullopt;
              }});
    load_text(std::move(area));
}
