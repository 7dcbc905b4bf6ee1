// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio: after the opening the radio leads, sending its blocks in any order and
// as often as it likes; the image goes into the tables only when the radio has ended and the
// user agrees to lose unsaved changes.
#include <cstring>

#include "edit.h"
#include "radio/protocol.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

int16_t read_clone() {
    SavedText area = open_transfer(READ_TRANSFER, "read");
    if (!area) return 1;
    Rs232cLine line;
    radio::Result r = radio::read_radio(line, CLONEBUFF, show_progress);
    rs232c_release();  // the exchange is over: the line is free for others before any box
    // Kept whatever the user decides next: the backup is of what the radio held.
    keep_transfer("read", r, r.ok() ? CLONEBUFF : nullptr);
    if (!r.ok()) {
        report_failure(r);
        end_transfer(std::move(area));
        return 1;
    }
    if (check_chg_buff() != 0 &&
        check_box("Data under the current programming not saved. Executing load OK?", 2) == 0) {
        end_transfer(std::move(area));
        return 1;
    }
    get_clone_buff(CLONEBUFF);
    set_chg_buff();
    const FamilyProfile& p = profile();
    EDITNAME = QT740SW != 0 ? p.first_file : p.second_file;
    load_text(std::move(area));
    check_box(
        "Data input complete.  Channel data has now been transfered. Please turn off the radio.",
        0);
    return 0;
}
