// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/csv_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_io.h"
#include "platform/streams.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "qtedit/messages.h"

namespace qtedit {

namespace {
// Far more than any channel list: a limit only against reading a wrong file without end.
constexpr size_t MAX_LIST_SIZE = 16 << 20;

std::string too_large() {
    return "too large for a channel list (over " + std::to_string(MAX_LIST_SIZE >> 20) + " MiB)";
}

// Reads to its end what comes from the stream at `path` ("": standard input); `name` for the
// messages.
int read_stream(const std::string& path, const std::string& name, std::string& text) {
    int err = platform::read_stream(path, text, MAX_LIST_SIZE);
    if (err == 0) return EXIT_DONE;
    message(shown(name), err == EFBIG ? too_large() : std::strerror(err));
    return EXIT_FILE;
}
}  // namespace

std::string list_name(const std::string& path, bool input) {
    if (path != "-") return path;
    return input ? "standard input" : "standard output";
}

int read_list(const std::string& path, std::string& text) {
    text.clear();
    // A pipe or a device named as the list (/dev/stdin, <(...)) is read as a stream, since it
    // cannot be measured as a file is.
    if (path == "-") return read_stream("", "standard input", text);
    if (platform::is_stream(path)) return read_stream(path, path, text);
    // The file's length first, then the file; one byte more than the length shows a file that
    // grew in between.
    platform::ReadResult r = platform::read_file(path.c_str(), nullptr, 0);
    if (r.error == 0 && static_cast<unsigned long long>(r.size) > MAX_LIST_SIZE) {
        message(shown(path), too_large());
        return EXIT_FILE;
    }
    std::vector<uint8_t> buf;
    if (r.error == 0) {
        buf.resize(static_cast<size_t>(r.size) + 1);
        r = platform::read_file(path.c_str(), buf.data(), buf.size());
    }
    if (r.error) {
        message(shown(path), read_failure(r.error, "no such file"));
        return EXIT_FILE;
    }
    if (r.got > MAX_LIST_SIZE) {
        message(shown(path), too_large());
        return EXIT_FILE;
    }
    text.assign(reinterpret_cast<const char*>(buf.data()), r.got);
    return EXIT_DONE;
}

int write_list(const std::string& path, const std::string& text) {
    // A pipe or a device (>(...), /dev/stdout) is written as a stream: it cannot be put in
    // place as a file is.
    if (path != "-" && platform::is_stream(path)) {
        int err = platform::write_stream(path, text);
        if (err == 0) return EXIT_DONE;
        message(shown(path), std::strerror(err));
        return EXIT_FILE;
    }
    if (path != "-")
        return write_whole_file(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Standard output is checked once the command ends (a full disk, a closed pipe).
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}

bool same_file(const std::string& a, const std::string& b) {
    return a != "-" && b != "-" && platform::same_file(a, b);
}

}  // namespace qtedit
