// SPDX-License-Identifier: GPL-3.0-or-later
// What is kept of every transfer with a radio, by the editors and by qtedit alike, in the
// user's state directory ($XDG_STATE_HOME/qtedit, ~/.local/state/qtedit by default):
//
//   backups/YYYYMMDD-HHMMSS-<serial>.<ext>  every image read from a radio, as a channel data
//                                           file; never overwritten (a second one in the same
//                                           second gets -2, -3 ... before its extension)
//   transfers.log                           one line a transfer, appended
//
// A log line is eight fields, separated by tabs: the local time (2026-01-05T14:03:22+0100),
// the program, the device, the direction (read, write, write-factory, verify), the data file,
// the radio's serial number, the result ("ok", "same", "3 differences", or what went wrong)
// and the backup; "-" where there is none. A tab, a line end or a backslash in a field is
// written \t, \n, \r, \\, any other control byte \xNN.
//
// Keeping is never a reason for a transfer to fail: each call says what went wrong, and the
// caller decides whether to tell (qtedit warns, the editors stay silent).
#pragma once

#include <ctime>
#include <string>

#include "radio/image.h"

namespace radio {

// The directory of it all; "" when the user's state directory cannot be told.
std::string state_directory();

// The radio's serial number from the image's factory data, six digits; "" when the image
// holds no factory data (its block is all zeros: the radio did not send it).
std::string radio_serial(ImageView image);

// The name of a backup: "20260105-140322-012345.741"; an empty serial is "unknown", an empty
// extension "dat"; `copy` above 1 adds "-<copy>" before the extension.
std::string backup_name(std::time_t when, const std::string& serial, const std::string& ext,
                        int copy = 1);

struct Kept {
    std::string path;   // the file written; "" when none was
    std::string error;  // when none was: "<path>: <reason>"
};
// Writes the image as a new data file in backups/, named for the time, the image's serial
// number and `ext`.
Kept keep_backup(ImageView image, const std::string& ext, std::time_t when);

struct TransferEntry {
    std::time_t when = 0;
    std::string program;    // "qtedit", "qt74x", "qt34x"
    std::string device;     // the serial port
    std::string direction;  // "read", "write", "write-factory", "verify"
    std::string file;       // the data file (the log makes a relative path absolute)
    std::string serial;     // the radio's serial number, where known
    std::string result;
    std::string backup;  // the backup made of the image read
};
// The entry's line in transfers.log, with its line feed.
std::string log_line(const TransferEntry& entry);
// Appends the line to transfers.log, the data file's path made absolute (from the current
// directory): "" or "<path>: <reason>".
std::string log_transfer(const TransferEntry& entry);

}  // namespace radio
