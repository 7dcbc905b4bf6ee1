#include "qtedit/csv_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_io.h"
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

int read_standard_input(std::string& text) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            message("standard input", std::strerror(errno));
            return EXIT_FILE;
        }
        if (n == 0) return EXIT_DONE;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > MAX_LIST_SIZE) {
            message("standard input", too_large());
            return EXIT_FILE;
        }
    }
}
}  // namespace

std::string list_name(const std::string& path, bool input) {
    if (path != "-") return path;
    return input ? "standard input" : "standard output";
}

int read_list(const std::string& path, std::string& text) {
    text.clear();
    if (path == "-") return read_standard_input(text);
    // The file's length first, then the file; one byte more than the length shows a file that
    // grew in between.
    platform::ReadResult r = platform::read_system_file(path.c_str(), nullptr, 0);
    if (r.error == 0 && static_cast<unsigned long long>(r.size) > MAX_LIST_SIZE) {
        message(path, too_large());
        return EXIT_FILE;
    }
    std::vector<uint8_t> buf;
    if (r.error == 0) {
        buf.resize(static_cast<size_t>(r.size) + 1);
        r = platform::read_system_file(path.c_str(), buf.data(), buf.size());
    }
    if (r.error) {
        message(path, read_failure(r.error, "no such file"));
        return EXIT_FILE;
    }
    if (r.got > MAX_LIST_SIZE) {
        message(path, too_large());
        return EXIT_FILE;
    }
    text.assign(reinterpret_cast<const char*>(buf.data()), r.got);
    return EXIT_DONE;
}

int write_list(const std::string& path, const std::string& text) {
    if (path != "-")
        return write_whole_file(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Standard output is checked once the command ends (a full disk, a closed pipe).
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return a != "-" && b != "-" && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace qtedit
