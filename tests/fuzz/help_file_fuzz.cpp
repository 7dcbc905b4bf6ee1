// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a help file: the index builder takes them, then the line reader goes
// through them forwards from every topic and back to the start. Lines must stay within their
// buffer and every read must make progress.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "helpsys/helpfile.h"
#include "platform/headless.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Reads every line in one direction; each read must move FILE_PTR the right way.
void read_through(std::FILE* fp, int dir) {
    char dp[81];
    for (;;) {
        int32_t before = READER.FILE_PTR;
        std::memset(dp, 'x', sizeof dp);
        int r = get_line(fp, dp, dir);
        check(std::memchr(dp, '\0', sizeof dp) != nullptr);
        if (r != 0) break;
        check(dir >= 0 ? READER.FILE_PTR > before : READER.FILE_PTR < before);
        check(READER.FILE_PTR >= READER.FILE_TOP && READER.FILE_PTR <= READER.FILE_END);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessBackend term;
    platform::set_backend(&term);
    if (size == 0) return 0;
    // Repeated to more than twice the read window, so that the window moves both ways.
    std::string bytes;
    while (bytes.size() < 2 * LOAD_SIZE + 100)
        bytes.append(reinterpret_cast<const char*>(data), size);
    size = bytes.size();
    std::FILE* fp = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!fp) return 0;

    build_help_tables(fp);
    check(HELPINX.size() <= HELP_ENTRIES && HELPSEL.size() <= HELP_ENTRIES);
    for (const HELPBUFF& topic : HELPINX) check(topic.off >= 0 && size_t(topic.off) < size);

    check(get_load_buff() == 0);
    int32_t starts[3] = {0, 0, static_cast<int32_t>(size / 2)};
    if (!HELPINX.empty()) starts[1] = HELPINX.back().off;
    for (int32_t start : starts) {
        READER.FILE_TOP = 0;
        READER.FILE_PTR = start;
        READER.FILE_END = static_cast<int32_t>(size);
        READER.BUFF_TOP = start;
        check(read_buff(fp) == 0);
        read_through(fp, 1);
        read_through(fp, -1);
    }
    free_load_buff();
    std::fclose(fp);
    return 0;
}
