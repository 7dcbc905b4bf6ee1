// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit factory data" pop-up: factory rows on the right, alignment rows on the left, one
// cursor that each column remembers for itself.
#include "common/common.h"
#include "common/data_rows.h"
#include "common/factory.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

namespace {

const char* const funcex[4] = {F1_HELP_INFO, "F2/Write All Data ", F3_NONE, F4_RETURN_EDITOR};

// The box, its title on the top edge, and the divider between the columns.
constexpr int BOX_LEFT = 8, BOX_TOP = 4, BOX_RIGHT = 73, BOX_BOTTOM = 23;
constexpr int TITLE_X = 11;
constexpr int DIVIDER_X = 40;

// One column of the screen: its rows and how many there are.
struct Column {
    const comfablock* rows;
    int count;
};

// The next non-empty entry of a column, stepping by `dir` with wrap-around.
int next_entry(const Column& c, int entry, int dir) {
    do {
        entry = (entry + dir + c.count) % c.count;
    } while (c.rows[entry].dsp_func == nullptr);
    return entry;
}

}  // namespace

void dsp_fact_all() {
    con::textattr(ATTR_REVERSE);
    con::gotoxy(DIVIDER_X, BOX_TOP);
    con::putch(0xC2);
    for (int y = BOX_TOP + 1; y < BOX_BOTTOM; ++y) {
        con::gotoxy(DIVIDER_X, y);
        con::putch(0xB3);
    }
    con::gotoxy(DIVIDER_X, BOX_BOTTOM);
    con::putch(0xC1);
    for (int i = 0; i < FACT_ROWS; ++i)
        if (FACT()[i].dsp_func) FACT()[i].dsp_func(static_cast<int16_t>(i));
    for (int i = 0; i < ALIG_ROWS; ++i) ALIG[i].dsp_func(static_cast<int16_t>(i));
}

void edit_fact_data() {
    SavedText area =
        titled_box(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, TITLE_X, " Edit factory data ");
    dsp_fact_all();
    dsp_funckey(funcex);
    int left = 0, fac = 0, alc = 0;
    for (;;) {
        const Column column = left ? Column{ALIG.data(), ALIG_ROWS} : Column{FACT(), FACT_ROWS};
        int& entry = left ? alc : fac;
        const comfablock& row = column.rows[entry];
        uint16_t k = highlighted_key(row.dsp_func, entry);
        if (k == key::ESC || k == key::F4) break;
        switch (k) {
            case key::UP:
                entry = next_entry(column, entry, -1);
                continue;
            case key::DOWN:
                entry = next_entry(column, entry, +1);
                continue;
            case key::LEFT:
            case key::RIGHT:
                if (left)
                    left = 0;
                else if (shift_key())
                    left = 1;
                continue;
            case key::F1:
                dsp_help("edit_factory");
                break;
            case key::F2:
                send_clone(1);
                break;
            default:
                row.edit_func(k, static_cast<int16_t>(entry));
                break;
        }
        dsp_funckey(funcex);
    }
    load_text(std::move(area));
}
