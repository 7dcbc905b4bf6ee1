// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/transfer_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_io.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "platform/state_dir.h"
#include "radio/codec.h"
#include "radio/data_file.h"

namespace radio {

namespace {

// Stores radio images as backup files and appends transfer lines to a log, both under the user's
// state directory. keep_backup and log_transfer do not depend on each other: each asks
// state_directory for the place, has the directories made, and only then writes. The names and
// lines come from backup_name and log_line, which do no file work themselves. An error number from
// the platform calls is turned into text by failure and returned to the caller.
constexpr int MAX_COPIES = 1000;  // of one name in one second: more is a runaway loop

std::string local_time(std::time_t when, const char* format) {
    char text[64];
    // localtime returns storage shared between calls, so the result is formatted at once. A time
    // it cannot convert, or a text that does not fit, gives "?".
    const std::tm* tm = std::localtime(&when);
    if (!tm || std::strftime(text, sizeof text, format, tm) == 0) return "?";
    return text;
}

std::string field(const std::string& value) {
    if (value.empty()) return "-";
    std::string out;
    // Read as unsigned char, because with a signed char the bytes of UTF-8 text from 0x80 up would
    // be negative, pass the c < 0x20 test and be written as hex.
    for (unsigned char c : value) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string failure(const std::string& path, int err) {
    return path + ": " + std::strerror(err);
}

}  // namespace

std::string state_directory() {
    std::string home = platform::state_home();
    return home.empty() ? "" : platform::join_path(home, "qtedit");
}

std::string radio_serial(ImageView image) {
    auto factory = image.subspan(FACTORY_BLOCK.offset, FACTORY_BLOCK.length);
    // The whole block is tested, not just the serial number, so a serial of 0 beside other factory
    // data still gives "000000".
    if (std::all_of(factory.begin(), factory.end(), [](uint8_t b) { return b == 0; })) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%06ld", static_cast<long>(serial_number(image)));
    return text;
}

std::string backup_name(std::time_t when, const std::string& serial, const std::string& ext,
                        int copy) {
    std::string name =
        local_time(when, "%Y%m%d-%H%M%S") + "-" + (serial.empty() ? "unknown" : serial);
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + "." + (ext.empty() ? "dat" : ext);
}

Kept keep_backup(ImageView image, const std::string& ext, std::time_t when) {
    std::string state = state_directory();
    if (state.empty()) return {"", "the state directory: neither XDG_STATE_HOME nor HOME is set"};
    std::string dir = platform::join_path(state, "backups");
    if (int err = platform::make_directories(dir)) return {"", failure(dir, err)};
    DataFile bytes = encode_data_file(image);
    std::string serial = radio_serial(image);
    for (int copy = 1; copy <= MAX_COPIES; ++copy) {
        std::string path = platform::join_path(dir, backup_name(when, serial, ext, copy));
        // The loop relies on EEXIST to move on: the first name has no suffix, and if it is taken,
        // copy 2 tries "-2". Any other error ends the loop, since it does not say that the name
        // was the trouble.
        int err = platform::create_new_file(path.c_str(), bytes.data(), bytes.size());
        if (err == 0) return {path, ""};
        if (err != EEXIST) return {"", failure(path, err)};
    }
    // Reached only when all MAX_COPIES names were taken; the message gives the name without a
    // suffix.
    return {"", failure(platform::join_path(dir, backup_name(when, serial, ext)), EEXIST)};
}

std::string log_line(const TransferEntry& e) {
    std::string line = local_time(e.when, "%Y-%m-%dT%H:%M:%S%z");
    // The order of this list is the order of the columns. Empty fields become "-", so a line has
    // seven tabs whatever is unknown.
    for (const std::string* f :
         {&e.program, &e.device, &e.direction, &e.file, &e.serial, &e.result, &e.backup})
        line += "\t" + field(*f);
    return line + "\n";
}

std::string log_transfer(const TransferEntry& entry) {
    std::string state = state_directory();
    if (state.empty()) return "the state directory: neither XDG_STATE_HOME nor HOME is set";
    // Made here as well, since a transfer can be logged without a backup having created the
    // directory first.
    if (int err = platform::make_directories(state)) return failure(state, err);
    std::string path = platform::join_path(state, "transfers.log");
    // The file as a path that says which file from anywhere: a name relative to where the
    // program runs means nothing in a log read later, elsewhere.
    TransferEntry e = entry;
    e.file = platform::absolute_path(e.file);
    // The line is passed with its line feed in a single call, so the log is not given a line in
    // pieces here.
    if (int err = platform::append_to_file(path, log_line(e))) return failure(path, err);
    return "";
}

}  // namespace radio
