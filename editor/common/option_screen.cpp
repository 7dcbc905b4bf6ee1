// The "Edit option data" pop-up: a grid of two columns of USER rows; the cursor walks the
// cells the current variant has, and every other key goes to the current row.
#include "common/common.h"
#include "common/data_rows.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

FuncLabels& funcex = RETURN_LABELS;

// Up and Down walk a column; past its end they go on in the other column from its far end.
int row_up(int i) {
    do {
        i -= 2;
        if (i < 0) i = (i % 2 == 0) ? 31 : 30;
    } while (user_row_skipped(i));
    return i;
}

int row_down(int i) {
    do {
        i += 2;
        if (i > 31) i = (i % 2 == 0) ? 1 : 0;
    } while (user_row_skipped(i));
    return i;
}

// Left and Right walk the table in entry order, line by line across the two columns.
int row_left(int i) {
    do {
        i = i == 0 ? USER_ROWS - 1 : i - 1;
    } while (user_row_skipped(i));
    return i;
}

int row_right(int i) {
    do {
        i = i == USER_ROWS - 1 ? 0 : i + 1;
    } while (user_row_skipped(i));
    return i;
}

}  // namespace

void edit_common() {
    SavedArea* area = save_text(8, 7, 73, 21);
    dsp_box(8, 7, 73, 21, 1, 0);
    con::gotoxy(11, 7);
    con::cputs(" Edit option data ");
    dsp_com_all();
    dsp_funckey(funcex);

    int i = 0;
    while (user_row_skipped(i)) i += 2;

    for (;;) {
        uint16_t key = highlighted_key(USER[i].dsp_func, i);

        switch (key) {
            case key::ESC:
            case key::F4:
                load_text(area);
                return;
            case key::UP:
                i = row_up(i);
                continue;
            case key::DOWN:
                i = row_down(i);
                continue;
            case key::LEFT:
                i = row_left(i);
                continue;
            case key::RIGHT:
                i = row_right(i);
                continue;
            case key::F1:
                dsp_help("edit_option");
                break;
            default:
                USER[i].edit_func(key);
                break;
        }
        dsp_funckey(funcex);
    }
}
