// SPDX-License-Identifier: GPL-3.0-or-later
// The channel page of the printout: the header, then the table taken line by line from the
// screen after painting the table window from rows 0, 17 and 25.
#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/printer.h"

namespace {

constexpr int TEXT_LINES = 20;

// Screen lines y1..y2 as they stand, 80 characters each (trailing blanks too).
void print_lines(printer::Job* prn, uint8_t* text_buff, int y1, int y2) {
    con::gettext(1, y1, con::WIDTH, y2, text_buff);
    for (int y = 0; y <= y2 - y1; ++y) {
        char line[con::WIDTH + 1];
        for (int x = 0; x < con::WIDTH; ++x)
            line[x] = static_cast<char>(text_buff[(y * con::WIDTH + x) * 2]);
        line[con::WIDTH] = '\n';
        printer::write(prn, line, sizeof line);
    }
}

}  // namespace

int print_allch() {
    printer::JobHandle job = prn_open();
    printer::Job* prn = job.get();
    if (!prn) return 1;
    uint8_t text_buff[TEXT_LINES * con::WIDTH * 2];
    printer::print(prn, "--- %.40s %s ----------------------------------------\n\n", TOP_TITLE,
                   VERSION_TEXT);
    printer::print(prn, " File Name: %s\n\n\n", EDITNAME.c_str());
    printer::print(prn,
                   "--- CH data "
                   "-------------------------------------------------------------------\n\n");
    dsp_chall(0);
    print_lines(prn, text_buff, 5, 23);  // the headings and channels 00 to 16
    dsp_chall(17);
    print_lines(prn, text_buff, 7, 23);  // channels 17 to 33
    dsp_chall(25);
    print_lines(prn, text_buff, 16, 23);  // channels 34 to 39, CAL and VFO
    printer::print(prn, "\n\f");

    return prn_close(std::move(job));
}
