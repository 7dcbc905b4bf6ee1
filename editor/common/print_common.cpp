// SPDX-License-Identifier: GPL-3.0-or-later
// The option page of the printout: the radio layer's text of it goes to the printer while the
// option screen stands drawn under the printing notice, as it always did.
#include <string>

#include "common/common.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "radio/printout.h"

int print_common() {
    SavedText area =
        save_text(OPTION_BOX_LEFT, OPTION_BOX_TOP, OPTION_BOX_RIGHT, OPTION_BOX_BOTTOM);
    dsp_box(OPTION_BOX_LEFT, OPTION_BOX_TOP, OPTION_BOX_RIGHT, OPTION_BOX_BOTTOM, 1, 0);
    con::gotoxy(OPTION_TITLE_X, OPTION_BOX_TOP);
    con::cputs(" Option data ");
    dsp_com_all();

    printer::JobHandle job = prn_open();
    if (!job) {
        load_text(std::move(area));
        return 1;
    }
    const std::string page =
        radio::option_page(RADIO, current_model(), TOP_TITLE, platform::screen_cells(EDITNAME));
    printer::write(job.get(), page.data(), page.size());
    int result = prn_close(std::move(job));
    load_text(std::move(area));
    return result;
}
