// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/data_files.h"

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "qtedit/command.h"
#include "qtedit/messages.h"
#include "radio/data_file.h"

namespace qtedit {

// Moves channel data between files and radio images, turning a failure into one message and an
// exit status. Reading takes the whole file into a buffer, checks its length and lets the radio
// layer decode it into the caller's image. Writing goes the other way: the image is encoded, the
// target is checked, and the bytes replace it through the platform's save, which reports the step
// that failed. No state is kept between calls, and the status functions return EXIT_DONE or
// EXIT_FILE, so a caller can pass a nonzero result straight on.
bool one_data_file(const Args& args, std::string& path) {
    const std::vector<std::string>& files = args.operands();
    if (files.size() == 1) {
        path = files[0];
        return true;
    }
    // Here the count is zero or at least two, so files[1] exists whenever the list is not empty;
    // for "A B" the message names B.
    usage_error(args.command(),
                files.empty() ? "a data file is missing" : "unexpected argument " + shown(files[1]));
    return false;
}

int read_data_file(const std::string& path, radio::Image& image) {
    radio::DataFile bytes{};
    // One byte more than a data file holds, so a longer file is seen as such.
    uint8_t buf[radio::DATA_FILE_SIZE + 1];
    platform::ReadResult r = platform::read_file(path.c_str(), buf, sizeof buf);
    if (r.error) {
        message(shown(path), read_failure(r.error, "no such data file"));
        return EXIT_FILE;
    }
    // Both numbers must match: a file of the right length that was read short would leave the end
    // of buf uninitialized, and the copy below takes the full size.
    if (r.size != radio::DATA_FILE_SIZE || r.got != static_cast<size_t>(r.size)) {
        message(shown(path), "not a data file (" + std::to_string(r.size) + " bytes, not " +
                          std::to_string(radio::DATA_FILE_SIZE) + ")");
        return EXIT_FILE;
    }
    std::memcpy(bytes.data(), buf, bytes.size());
    switch (radio::decode_data_file(bytes, image)) {
        case radio::DataFileCheck::usable:
            return EXIT_DONE;
        case radio::DataFileCheck::unusable:
            message(shown(path), std::string("not a data file (it does not begin with ") +
                              radio::IDENTITY + ")");
            return EXIT_FILE;
        case radio::DataFileCheck::bad_checksum:
            message(shown(path), "damaged data file (its checksum is wrong)");
            return EXIT_FILE;
    }
    // Reached only for a value outside the enumerators, which then counts as a failure.
    return EXIT_FILE;
}

int write_data_file(const std::string& path, const radio::Image& image) {
    radio::DataFile bytes = radio::encode_data_file(image);
    return write_whole_file(path, bytes.data(), bytes.size());
}

int check_file_to_write(const std::string& path) {
    // A file there that this user may not write stays, as the editors' save leaves it, though
    // the directory would let a new file take its place.
    platform::ReplaceCheck c = platform::check_replaceable(path.c_str());
    if (c.error == 0) return EXIT_DONE;
    std::string why =
        c.error == EINVAL ? std::string("not a regular file") : std::string(std::strerror(c.error));
    message(shown(path), "cannot be written: " + (c.directory.empty() ? why : shown(c.directory) + ": " + why));
    return EXIT_FILE;
}

int write_whole_file(const std::string& path, const uint8_t* data, size_t size) {
    // EXIT_DONE is 0, so this returns only on a failure, whose message is already out.
    if (int status = check_file_to_write(path)) return status;
    platform::SaveResult r = platform::replace_file(path.c_str(), data, size);
    if (r.failed == platform::SaveStep::none) return EXIT_DONE;
    // Stands for a failed step that the switch does not list.
    const char* step = "cannot be written";
    switch (r.failed) {
        case platform::SaveStep::create:
            step = "cannot be created";
            break;
        case platform::SaveStep::write:
            step = "write error";
            break;
        case platform::SaveStep::flush:
        case platform::SaveStep::dir_flush:
            step = "cannot be flushed to the disk";
            break;
        case platform::SaveStep::close:
            step = "cannot be closed";
            break;
        case platform::SaveStep::rename:
            step = "cannot be put in place";
            break;
        case platform::SaveStep::none:
            break;
    }
    message(shown(path), std::string(step) + ": " + std::strerror(r.error));
    return EXIT_FILE;
}

std::string absolute_path(const std::string& path) {
    return platform::absolute_path(path);
}

}  // namespace qtedit
