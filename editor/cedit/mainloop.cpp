// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop of the channel screen: the cursor over the table, the whole-table keys, and
// every other key handed to the editor of the column under the cursor.
#include "cedit/cedit.h"
#include "common/common.h"
#include "common/factory.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

const ChannelEditor edit_func[CH_COLUMNS] = {
    edit_dspch, edit_rxf, edit_dec, edit_sql, edit_bclo, edit_scan,
    edit_save,  edit_pri, edit_txf, edit_enc, edit_pow,  edit_ani,
};

const char* const HELP_WORD[CH_COLUMNS] = {
    "edit_dspch",  "edit_rxfreq", "edit_decoder", "edit_sqltype", "edit_bclo",  "edit_scanskip",
    "edit_btsave", "edit_prich",  "edit_txfreq",  "edit_encoder", "edit_power", "edit_pttid",
};

namespace {

// H, F, O and T stand for F1..F4 in every column.
uint16_t letter_shortcut(uint16_t inkey) {
    switch (inkey & 0xFF) {
        case 'H':
        case 'h':
            return key::F1;
        case 'F':
        case 'f':
            return key::F2;
        case 'O':
        case 'o':
            return key::F3;
        case 'T':
        case 't':
            return key::F4;
        default:
            return inkey;
    }
}

void cursor_up(ChannelCursor& c) {
    if (--c.cmdy >= 0) return;
    c.cmdy = 0;
    if (c.cmdo == 0) return;
    --c.cmdo;
    con::movetext(1, CH_FIRST_LINE, con::WIDTH, CH_LAST_LINE - 1, 1, CH_FIRST_LINE + 1);
    dsp_chline(0, c.cmdo);
}

void cursor_down(ChannelCursor& c) {
    if (++c.cmdy < CH_ROWS) return;
    c.cmdy = CH_ROWS - 1;
    if (c.cmdo == CH_TOP_MAX) return;
    ++c.cmdo;
    con::movetext(1, CH_FIRST_LINE + 1, con::WIDTH, CH_LAST_LINE, 1, CH_FIRST_LINE);
    dsp_chline(CH_ROWS - 1, c.cmdo);
}

// The first variant has no squelch column and no ANI column (the last one).
void cursor_left(ChannelCursor& c) {
    --c.cmdx;
    if (QT740SW == 1) {
        if (c.cmdx < 0) c.cmdx = COL_POW;
        if (c.cmdx == COL_SQL) c.cmdx = COL_SQL - 1;
    } else if (c.cmdx < 0) {
        c.cmdx = COL_ANI;
    }
}

void cursor_right(ChannelCursor& c) {
    ++c.cmdx;
    if (QT740SW == 1) {
        if (c.cmdx > COL_POW) c.cmdx = 0;
        if (c.cmdx == COL_SQL) c.cmdx = COL_SQL + 1;
    } else if (c.cmdx > COL_ANI) {
        c.cmdx = 0;
    }
}

// Insert, delete or sort, with the priority references following their channels.
template <typename Rearrange>
void rearrange(Rearrange change) {
    set_wkch();
    change();
    srch_wkch();
}

// Acts on one key; returns 1 when the label bar is to be drawn again.
int handle_key(uint16_t inkey) {
    ChannelCursor& c = CURSOR;
    int row = c.cmdo + c.cmdy;
    switch (inkey) {
        case key::F1:
            dsp_help(HELP_WORD[c.cmdx]);
            return 1;
        case key::F2:
            menu_file_quit();
            return 1;
        case key::F3:
            menu_option();
            return 1;
        case key::F4:
            menu_transfer();
            return 1;
        case key::F8:
            if (EXTEND == 1) {
                edit_fact_data();
                if (chk_max_mine()) dsp_chall(c.cmdo);
                dsp_com_data();
            }
            return 1;
        case key::F9:
            if (EXTEND == 1) data_dump();
            return 1;
        case key::UP:
            cursor_up(c);
            return 0;
        case key::DOWN:
            cursor_down(c);
            return 0;
        case key::PGUP:
            c.cmdo = c.cmdo > 10 ? c.cmdo - 10 : 0;
            dsp_chall(c.cmdo);
            return 0;
        case key::PGDN:
            c.cmdo = c.cmdo < CH_TOP_MAX - 10 ? c.cmdo + 10 : CH_TOP_MAX;
            dsp_chall(c.cmdo);
            return 0;
        case key::LEFT:
            cursor_left(c);
            return 0;
        case key::RIGHT:
            cursor_right(c);
            return 0;
        case key::HOME:
            if (!shift_key()) break;
            rearrange(sort_ch_data);
            c = ChannelCursor{};
            dsp_chall(0);
            return 0;
        case key::INS:
        case key::DEL:
            if (!shift_key()) break;
            if (row < CH_CAL) {
                rearrange([row, inkey] {
                    if (inkey == key::INS)
                        ins_ch_data(row);
                    else
                        del_ch_data(row);
                });
                dsp_chall(c.cmdo);
            }
            return 0;
        default:
            break;
    }
    edit_func[c.cmdx](inkey, c.cmdy, c.cmdo);
    return 1;
}

}  // namespace

void main_loop_pass() {
    ChannelCursor& c = CURSOR;
    dsp_chdata(c.cmdx, c.cmdy, c.cmdo, 1);
    flush_keys();  // one key press, one action: what was typed meanwhile is dropped
    uint16_t inkey = wait_key();
    dsp_chdata(c.cmdx, c.cmdy, c.cmdo, 0);
    if (handle_key(letter_shortcut(inkey))) dsp_funckey(nor_func_str);
}

void main_loop() {
    for (;;) main_loop_pass();
}
