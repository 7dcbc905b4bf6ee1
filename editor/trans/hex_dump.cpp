// SPDX-License-Identifier: GPL-3.0-or-later
// The hex dump of the working image: 16 lines of 16 bytes with an 8-bit sum per line, in a box
// scrolled a line with Up/Down and half a page with PgUp/PgDn.
#include <cstdio>

#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "trans/trans.h"

namespace {
constexpr int BOX_LEFT = 10, BOX_TOP = 5, BOX_RIGHT = 71, BOX_BOTTOM = 23;
constexpr int TEXT_LEFT = 12, TEXT_RIGHT = 69;  // the 58 columns of a line
constexpr int FIRST_LINE = 7;                   // screen row of line 0
constexpr int LINES = 16, BYTES_PER_LINE = 16;
// The last top offset (0x5A0): the window then ends on the line of the image's last byte.
constexpr int OFF_MAX =
    (CLONE_SIZE + BYTES_PER_LINE - 1) / BYTES_PER_LINE * BYTES_PER_LINE - LINES * BYTES_PER_LINE;
static_assert(OFF_MAX == 1440);
constexpr int PAGE = 128;  // PgUp/PgDn move half a window

FuncLabels& NLFUNC = BLANK_LABELS;

void put_at(int x, int y, const char* s) {
    con::gotoxy(x, y);
    con::cputs(s);
}
}  // namespace

void data_dump_line(int y, int off) {
    int a = off + BYTES_PER_LINE * y;
    char text[8];
    con::gotoxy(TEXT_LEFT, y + FIRST_LINE);
    std::snprintf(text, sizeof text, "%03X: ", a);
    con::cputs(text);
    uint8_t sum = 0;
    for (int i = 0; i < BYTES_PER_LINE; ++i) {
        int at = a + i;
        uint8_t b = at >= 0 && at < CLONE_SIZE ? CLONEBUFF[at] : 0;  // beyond the image: 00
        sum = static_cast<uint8_t>(sum + b);
        std::snprintf(text, sizeof text, "%02X ", b);
        con::cputs(text);
        if (i == 7) con::cputs(" ");
    }
    std::snprintf(text, sizeof text, "| %02X", sum);
    con::cputs(text);
}

void data_dump_all(int off) {
    for (int y = 0; y < LINES; ++y) data_dump_line(y, off);
}

void data_dump() {
    SavedText area = save_text(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM);
    dsp_box(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, 1, 0);
    dsp_funckey(NLFUNC);
    con::textattr(ATTR_REVERSE);
    put_at(13, BOX_TOP, " DATA HEX DUMP ");
    put_at(48, BOX_BOTTOM, " [\x18\x19] [PgUp/PgDn] ");
    put_at(TEXT_LEFT, 6, "Addr +0 +1 +2 +3 +4 +5 +6 +7  +8 +9 +A +B +C +D +E +F |Sum");
    int off = 0;
    data_dump_all(off);
    for (;;) {
        flush_keys();
        uint16_t key = wait_key();
        switch (key) {
            case key::UP:
                if (off >= BYTES_PER_LINE) {
                    off -= BYTES_PER_LINE;
                    con::movetext(TEXT_LEFT, FIRST_LINE, TEXT_RIGHT, FIRST_LINE + LINES - 2,
                                  TEXT_LEFT, FIRST_LINE + 1);
                    data_dump_line(0, off);
                }
                break;
            case key::DOWN:
                if (off <= OFF_MAX - BYTES_PER_LINE) {
                    off += BYTES_PER_LINE;
                    con::movetext(TEXT_LEFT, FIRST_LINE + 1, TEXT_RIGHT, FIRST_LINE + LINES - 1,
                                  TEXT_LEFT, FIRST_LINE);
                    data_dump_line(LINES - 1, off);
                }
                break;
            case key::PGUP:
                off = off > PAGE ? off - PAGE : 0;
                data_dump_all(off);
                break;
            case key::PGDN:
                off = off <= OFF_MAX - PAGE ? off + PAGE : OFF_MAX;
                data_dump_all(off);
                break;
            default:
                load_text(std::move(area));
                return;
        }
    }
}
