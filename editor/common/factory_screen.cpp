// The "Edit factory data" pop-up: factory rows on the right, alignment rows on the left, one
// cursor that each column remembers for itself.
#include "common/common.h"
#include "common/factory.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

namespace {

const char* const funcex[4] = {F1_HELP_INFO, "F2/Write All Data ", F3_NONE, F4_RETURN_EDITOR};

// The next non-empty entry of a column, stepping by `dir` with wrap-around.
int next_entry(const comfablock* rows, int count, int entry, int dir) {
    do {
        entry = (entry + dir + count) % count;
    } while (rows[entry].dsp_func == nullptr);
    return entry;
}

}  // namespace

void dsp_fact_all() {
    con::textattr(ATTR_REVERSE);
    con::gotoxy(40, 4);
    con::putch(0xC2);
    for (int y = 5; y <= 22; ++y) {
        con::gotoxy(40, y);
        con::putch(0xB3);
    }
    con::gotoxy(40, 23);
    con::putch(0xC1);
    for (int i = 0; i < FACT_ROWS; ++i)
        if (FACT()[i].dsp_func) FACT()[i].dsp_func(static_cast<int16_t>(i));
    for (int i = 0; i < ALIG_ROWS; ++i) ALIG[i].dsp_func(static_cast<int16_t>(i));
}

void edit_fact_data() {
    SavedArea* area = save_text(8, 4, 73, 23);
    dsp_box(8, 4, 73, 23, 1, 0);
    con::gotoxy(11, 4);
    con::cputs(" Edit factory data ");
    dsp_fact_all();
    dsp_funckey(funcex);
    int left = 0, fac = 0, alc = 0;
    for (;;) {
        const comfablock* rows = left ? ALIG : FACT();
        int& entry = left ? alc : fac;
        con::textattr(ATTR_NORMAL);
        rows[entry].dsp_func(static_cast<int16_t>(entry));
        flush_keys();
        uint16_t k = wait_key();
        con::textattr(ATTR_REVERSE);
        rows[entry].dsp_func(static_cast<int16_t>(entry));
        if (k == key::ESC || k == key::F4) break;
        switch (k) {
            case key::UP:
                entry = next_entry(rows, FACT_ROWS, entry, -1);
                continue;
            case key::DOWN:
                entry = next_entry(rows, FACT_ROWS, entry, +1);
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
                rows[entry].edit_func(k, static_cast<int16_t>(entry));
                break;
        }
        dsp_funckey(funcex);
    }
    load_text(area);
}
