// SPDX-License-Identifier: GPL-3.0-or-later
// The "Edit option data" pop-up: a grid of two columns of USER rows; the cursor walks the
// cells the current variant has, and every other key goes to the current row.
#include "common/common.h"
#include "common/data_rows.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

FuncLabels& funcex = RETURN_LABELS;

// How far a cursor key moves in the grid: Up and Down a line of the same column (two
// entries), Left and Right one entry, alternating between the columns line by line. 0 for
// any other key.
int cursor_step(uint16_t key) {
    switch (key) {
        case key::UP:
            return -2;
        case key::DOWN:
            return 2;
        case key::LEFT:
            return -1;
        case key::RIGHT:
            return 1;
        default:
            return 0;
    }
}

// Past the end of a column, Up and Down go on in the other column from its far end; Left and
// Right go from the last entry to the first and back.
int wrapped(int i, int step) {
    if (i >= 0 && i < USER_ROWS) return i;
    if (step == -2) return i == -2 ? USER_ROWS - 1 : USER_ROWS - 2;
    if (step == 2) return i == USER_ROWS ? 1 : 0;
    return step < 0 ? USER_ROWS - 1 : 0;
}

// The next cell in the step's direction that the current variant has.
int next_cell(int i, int step) {
    do {
        i = wrapped(i + step, step);
    } while (user_row_skipped(i));
    return i;
}

}  // namespace

void edit_common() {
    SavedText area = titled_box(OPTION_BOX_LEFT, OPTION_BOX_TOP, OPTION_BOX_RIGHT,
                                OPTION_BOX_BOTTOM, OPTION_TITLE_X, " Edit option data ");
    dsp_com_all();
    dsp_funckey(funcex);

    int i = 0;
    while (user_row_skipped(i)) i += 2;

    for (;;) {
        uint16_t key = highlighted_key(USER[i].dsp_func, i);
        if (key == key::ESC || key == key::F4) break;
        if (int step = cursor_step(key)) {
            i = next_cell(i, step);
            continue;
        }
        if (key == key::F1)
            dsp_help("edit_option");
        else
            USER[i].edit_func(key);
        dsp_funckey(funcex);
    }
    load_text(std::move(area));  // the changes stay in the globals
}
