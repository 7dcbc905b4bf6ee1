// SPDX-License-Identifier: GPL-3.0-or-later
// The switched columns (channel number, lock-out, scan skip, battery save, priority, power,
// PTT ID), the priority channel list, and the routines every column editor shares to bring a
// channel back into use and to drop the priority references to an emptied one.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "ibmpcsys/scroll_list.h"

namespace {

// Space on a column whose setting is switched: an empty channel comes back, else the
// setting flips.
void toggle_or_restore(uint16_t key, int cmdy, int cmdo, uint8_t chblock::*field) {
    if (!is_space(key)) return;
    chblock& c = CHDATA[cmdo + cmdy];
    if (c.delete_)
        edit_delete_off(cmdy, cmdo);
    else
        c.*field = toggled(c.*field);
}

}  // namespace

void edit_delete_off(int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (!c.delete_) return;
    c.delete_ = 0;
    dsp_chline(cmdy, cmdo);
}

void edit_del_inh_off(int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (!c.delete_ && !c.txinh) return;
    c.delete_ = 0;
    c.txinh = 0;
    dsp_chline(cmdy, cmdo);
}

void edit_del_pri(int cmdy, int cmdo) {
    int ch = cmdo + cmdy;
    for (int j = 0; j < CH_COUNT; ++j) {
        if (CHDATA[j].prich != ch) continue;
        CHDATA[j].prich = CH_VFO;
        CHDATA[j].prisw = 0;
        if (j >= cmdo && j < cmdo + CH_ROWS) dsp_chdata(COL_PRI, j - cmdo, cmdo, 0);
    }
}

const ScrollList PRIORITY_LIST = {.lines = 4, .pages = PageKeys::page_or_end, .help = "edit_prich"};

int sel_pri_ch(int cmdy, int cmdo) {
    int16_t inx[50];
    for (auto& e : inx) e = -1;
    int n = 0;
    for (int j = 0; j < CH_COUNT; ++j)
        if (!CHDATA[j].delete_) inx[n++] = static_cast<int16_t>(j);

    // A box of four candidates beside the priority cell, kept on the screen above the bar.
    const int x1 = 52, x2 = 67;
    const int y1 = ch_line(cmdy) > 18 ? 18 : ch_line(cmdy), y2 = y1 + 5;
    SavedText area = titled_box(x1, y1, x2, y2, x1 + 2, "Select ch");
    dsp_funckey(UNDOFUNC);

    // The list opens on the current priority channel, else on the first candidate.
    const int16_t* current = std::find(inx, inx + n, CHDATA[cmdo + cmdy].prich);
    ListPlace at = place_at(PRIORITY_LIST, n, current < inx + n ? int(current - inx) : 0);
    auto draw = [&](int line, int entry, bool cursor) {
        con::textattr(cursor ? ATTR_NORMAL : ATTR_REVERSE);
        con::gotoxy(x1 + 1, y1 + 1 + line);
        if (entry < 0) {
            con::cputs("              ");
            return;
        }
        const int ch = inx[entry];
        con::cprintf("%s%s ", radio::channel_name(ch, "CAL: ", "VFO: ", " %02d: ").c_str(),
                     radio::megahertz(CHDATA[ch].rxfq).c_str());
    };
    auto show_candidate = [&](int entry) {  // in the priority cell, as it shows a channel
        con::textattr(ATTR_REVERSE);
        con::gotoxy(CH_COLUMN_X[COL_PRI], ch_line(cmdy));
        con::cputs(radio::priority_text(static_cast<uint8_t>(inx[entry])).c_str());
    };
    auto other_key = [&](uint16_t k, const ListPlace& p) -> std::optional<int> {
        if (k == key::ESC || k == key::F4) return -1;
        if (k == key::ENTER) return inx[p.entry()];
        return std::nullopt;
    };
    int chosen = run_list(PRIORITY_LIST, n, at, {draw, show_candidate, other_key});
    load_text(std::move(area));
    return chosen;
}

void edit_dspch(uint16_t key, int cmdy, int cmdo) {
    int ch = cmdo + cmdy;
    if (!is_space(key) || ch >= CH_CAL) return;
    chblock& c = CHDATA[ch];
    if (c.delete_) {
        c.delete_ = 0;
    } else {
        c.delete_ = 1;
        edit_del_pri(cmdy, cmdo);
    }
    dsp_chline(cmdy, cmdo);
}

void edit_bclo(uint16_t key, int cmdy, int cmdo) {
    toggle_or_restore(key, cmdy, cmdo, &chblock::bclo);
}

void edit_scan(uint16_t key, int cmdy, int cmdo) {
    if (cmdo + cmdy >= CH_CAL) return;
    toggle_or_restore(key, cmdy, cmdo, &chblock::skip);
}

void edit_save(uint16_t key, int cmdy, int cmdo) {
    toggle_or_restore(key, cmdy, cmdo, &chblock::save);
}

void edit_pri(uint16_t key, int cmdy, int cmdo) {
    if (key == key::ENTER) {
        int r = sel_pri_ch(cmdy, cmdo);
        if (r < 0) return;
        CHDATA[cmdo + cmdy].prich = static_cast<uint8_t>(r);
        CHDATA[cmdo + cmdy].prisw = 1;
        edit_delete_off(cmdy, cmdo);
        return;
    }
    toggle_or_restore(key, cmdy, cmdo, &chblock::prisw);
}

void edit_pow(uint16_t key, int cmdy, int cmdo) {
    if (!is_space(key)) return;
    chblock& c = CHDATA[cmdo + cmdy];
    if (c.delete_ || c.txinh)
        edit_del_inh_off(cmdy, cmdo);
    else
        c.txpow = c.txpow == 3 ? 1 : 3;
}

void edit_ani(uint16_t key, int cmdy, int cmdo) {
    if (!is_space(key)) return;
    chblock& c = CHDATA[cmdo + cmdy];
    if (c.delete_ || c.txinh)
        edit_del_inh_off(cmdy, cmdo);
    else
        c.pttid = toggled(c.pttid);
}
