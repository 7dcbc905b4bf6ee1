// SPDX-License-Identifier: GPL-3.0-or-later
// The Print item: the question, the printer-ready test, both pages, the table repainted.
#include <string>

#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "common/common.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/printer.h"

namespace {
const char NOT_READY[] = "Printer not ready!! Please try again.";

// The message, and under it why: retrying cannot help when nothing is set up, and the user
// must be able to tell.
void not_ready(const std::string& why) {
    check_box_note(NOT_READY, why.c_str(), 0);
}

}  // namespace

int print_data() {
    if (check_box("Printing the channel data. Printer ready?", 2) != 1) return 1;
    std::string why;
    if (!printer::ready(printer::status(&why))) {
        not_ready(why);
        return 1;
    }
    // The channel page only follows a printed option page: it must not come out on its own.
    int failed = print_common();
    if (!failed) failed = print_allch();
    dsp_chall(CURSOR.cmdo);
    if (failed == PRN_FAILED) not_ready(prn_failure());  // given up by the user: no message
    return failed != 0;
}
