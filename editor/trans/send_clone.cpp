// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the radio: the image of the tables, block by block, the PC leading. A write never
// changes the tables nor counts as saving them.
#include "edit.h"
#include "radio/protocol.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

int16_t send_clone(int16_t mode) {
    const char* direction = mode == 0 ? "write" : "write-factory";
    SavedText area = open_transfer(WRITE_TRANSFER, direction);
    if (!area) return 1;
    Rs232cLine line;
    radio::Result r = radio::write_radio(
        line, CLONEBUFF, mode == 0 ? radio::WriteMode::channels : radio::WriteMode::with_factory,
        show_progress);
    rs232c_release();  // the exchange is over: the line is free for others before any box
    keep_transfer(direction, r, nullptr);
    if (!r.ok()) {
        report_failure(r);
        end_transfer(std::move(area));
        return 1;
    }
    load_text(std::move(area));
    check_box(
        "Data output complete. Channel data has now been transfered. Please turn off the radio.",
        0);
    return 0;
}
