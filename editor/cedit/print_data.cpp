// The Print item: the question, the printer-ready test, both pages, the table repainted.
#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "common/common.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/printer.h"

namespace {
const char NOT_READY[] = "Printer not ready!! Please try again.";
}

int print_data() {
    if (check_box("Printing the channel data. Printer ready?", 2) != 1) return 1;
    if (!printer::ready(printer::status())) {
        check_box(NOT_READY, 0);
        return 1;
    }
    // The channel page only follows a printed option page: it must not come out on its own.
    int failed = print_common();
    if (!failed) failed = print_allch();
    dsp_chall(CURSOR.cmdo);
    if (failed) check_box(NOT_READY, 0);
    return failed;
}
