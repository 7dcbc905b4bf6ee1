// SPDX-License-Identifier: GPL-3.0-or-later
#include "cedit/print_text.h"

#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "common/common.h"
#include "ibmpcsys/ibmpcsys.h"

std::string print_text() {
    std::string text;
    prn_capture(&text);
    // The channel page only follows a printed option page, as on the printer.
    if (print_common() == 0) print_allch();
    prn_capture(nullptr);
    dsp_chall(CURSOR.cmdo);
    return text;
}
