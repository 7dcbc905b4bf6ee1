// SPDX-License-Identifier: GPL-3.0-or-later
// The channel page of the printout: the radio layer's text of it goes to the printer while the
// table window shows its last part, rows 25 to 41, as it always did.
#include <string>

#include "cedit/cedit.h"
#include "cedit/printout.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "radio/printout.h"

int print_allch() {
    printer::JobHandle job = prn_open();
    if (!job) return 1;
    const std::string page =
        radio::channel_page(RADIO, current_model(), TOP_TITLE, platform::screen_cells(EDITNAME));
    printer::write(job.get(), page.data(), page.size());
    dsp_chall(CH_TOP_MAX);
    return prn_close(std::move(job));
}
