// SPDX-License-Identifier: GPL-3.0-or-later
// A transfer with the radio as the commands run it: the port opened as the editors open it
// (exclusively, DTR and RTS raised, DSR looked at), the ready line in place of the editors'
// prompts, the progress bar, the clone protocol of the radio layer, the reason in words when
// it fails, the backup of every image read and the line in the transfer log.
#pragma once

#include <string>

#include "platform/help_words.h"
#include "qtedit/port_options.h"
#include "radio/image.h"
#include "radio/line.h"

namespace qtedit {

// Where the help says the backups are kept: the state directory's qtedit/backups.
platform::StateDirWords backups_words();

struct TransferSetup {
    PortChoice port;
    bool quiet = false;  // no ready line, no progress, no result line
    std::string file;    // the data file, for the log
    std::string ext;     // the backups' extension: the model's number, or "" for "dat"
    radio::Echo echo = radio::Echo::whole_blocks;
};

// How a transfer ended, and what the log says of it.
struct TransferDone {
    int status = 0;      // EXIT_DONE, or EXIT_LINE after its message
    std::string result;  // "ok", or the reason
    std::string serial;  // the radio's serial number, from an image read
    std::string backup;  // the backup of an image read
    int blocks = 0;      // accepted (write) or taken (read)
    int distinct = 0;    // read: the blocks of the image taken, each counted once
    double seconds = 0;
};

// Reads the radio into `image` (cleared first). An image read whole is kept as a backup too
// (a warning when it cannot be). `verb` is what the ready line says: "reading from".
TransferDone read_from_radio(const TransferSetup& setup, radio::Image& image,
                             const char* verb = "reading from");
// Writes the blocks of `mode` from `image`, as they stand.
TransferDone write_to_radio(const TransferSetup& setup, const radio::Image& image,
                            radio::WriteMode mode);
// Appends the transfer's line to the log (a warning when it cannot be); `result` in place of
// the transfer's own when given ("same", "3 differences").
void log_transfer(const TransferSetup& setup, const char* direction, const TransferDone& done,
                  const std::string& result = "");

// For the result lines: "55 blocks, 2.3 s, radio 012345".
std::string summary(const TransferDone& done);

}  // namespace qtedit
