// SPDX-License-Identifier: GPL-3.0-or-later
// The option page of the printout: the option screen is drawn, read back from the screen and
// printed with its frame turned into dashes and blanks, then the dialer memories follow.
#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/printer.h"

namespace {

constexpr int BOX_X1 = OPTION_BOX_LEFT, BOX_Y1 = OPTION_BOX_TOP, BOX_X2 = OPTION_BOX_RIGHT,
              BOX_Y2 = OPTION_BOX_BOTTOM;
constexpr int BOX_W = BOX_X2 - BOX_X1 + 1;  // 66
constexpr int BOX_H = BOX_Y2 - BOX_Y1 + 1;  // 15

// The frame characters of code page 437: dashes on the top edge, blanks elsewhere.
char printable(uint8_t c, bool top_row) {
    if (c >= 0xB3 && c <= 0xDA) return top_row ? '-' : ' ';
    return static_cast<char>(c);
}

}  // namespace

int print_common() {
    SavedText area = save_text(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    dsp_box(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, 1, 0);
    con::gotoxy(OPTION_TITLE_X, OPTION_BOX_TOP);
    con::cputs(" Option data ");
    dsp_com_all();

    printer::JobHandle job = prn_open();
    printer::Job* prn = job.get();
    if (!prn) {
        load_text(std::move(area));
        return 1;
    }
    uint8_t buff[BOX_W * BOX_H * 2];
    con::gettext(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, buff);

    printer::print(prn, "--- %.40s %s ----------------------------------------\n\n", TOP_TITLE,
                   VERSION_TEXT);
    printer::print(prn, "   File Name: %s\n\n\n", EDITNAME.c_str());
    for (int y = 0; y < BOX_H; ++y) {
        char line[BOX_W + 2];
        for (int x = 0; x < BOX_W; ++x) line[x] = printable(buff[(y * BOX_W + x) * 2], y == 0);
        line[BOX_W] = '\n';
        line[BOX_W + 1] = '\n';
        printer::write(prn, line, y == 0 ? BOX_W + 2 : BOX_W + 1);
    }
    printer::print(prn, "\n\n");
    if (QT740SW == 0) {
        printer::print(prn, "--- Auto dialer ------------\n\n");
        for (int m = 0; m < DIAL_COUNT; ++m) {
            char text[17];
            make_dial_str(m, text);
            printer::print(prn, "   M%d: %s\n", m + 1, text);
        }
    }
    printer::print(prn, "\n\f");

    int result = prn_close(std::move(job));
    load_text(std::move(area));
    return result;
}
