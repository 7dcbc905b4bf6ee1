// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor keeps of a transfer with the radio, beside what the screens show: the backup
// of every image read and a line in the transfer log (radio/transfer_record.h). Nothing of it
// is shown: a copy that cannot be kept costs the user nothing, and the dialogs stay as they
// always were.
#include <ctime>
#include <string>

#include "edit.h"
#include "platform/com_ports.h"
#include "radio/result_text.h"
#include "radio/transfer_record.h"
#include "trans/trans.h"

namespace {

void keep(const char* direction, const std::string& result, const uint8_t* image) {
    radio::TransferEntry entry;
    entry.when = std::time(nullptr);
    entry.program = profile().program_name;
    entry.device = platform::com_device(RSCOMPORT + 1);
    entry.direction = direction;
    entry.result = result;
    if (image) {
        radio::ImageView read(image, CLONE_SIZE);
        entry.serial = radio::radio_serial(read);
        const FamilyProfile& p = profile();
        entry.backup =
            radio::keep_backup(read, QT740SW != 0 ? p.first_switch : p.second_switch, entry.when)
                .path;
    } else if (std::string(direction).starts_with("write")) {
        entry.file = EDITNAME;  // what the tables were loaded from
    }
    (void)radio::log_transfer(entry);
}

}  // namespace

void keep_transfer(const char* direction, const radio::Result& result, const uint8_t* image) {
    keep(direction, result.ok() ? "ok" : radio::describe(result), image);
}

void keep_failed_opening(const char* direction, const std::string& why) {
    keep(direction, why, nullptr);
}
