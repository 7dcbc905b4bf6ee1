// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a help file: the index builder takes them, then the line reader makes a
// short journey through them as the help window does, from the top, a topic, near the end or
// anywhere, with its window anywhere around the start: some lines forwards, some back, then
// forwards again. Lines must stay within their buffer, every read must make progress, and the
// reader must stay within the file.
//
// The first bytes are the journey's plan; the rest, at most FILE_BYTES of it, is the file. For
// the reader it is repeated to more than twice the window, so that the window moves both
// ways. A journey of a few dozen lines keeps each input cheap: the fuzzer tries many more of
// them in its time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "helpsys/helpfile.h"
#include "platform/headless.h"

namespace {

constexpr size_t PLAN_BYTES = 4;
constexpr size_t FILE_BYTES = 4096;

void check(bool ok) {
    if (!ok) std::abort();
}

// Reads up to `lines` lines in one direction; each read must move FILE_PTR the right way.
void read_lines(std::FILE* fp, int dir, int lines) {
    char dp[81];
    for (int i = 0; i < lines; ++i) {
        int32_t before = READER.FILE_PTR;
        std::memset(dp, 'x', sizeof dp);
        int r = get_line(fp, dp, dir);
        check(std::memchr(dp, '\0', sizeof dp) != nullptr);
        if (r != 0) break;
        check(dir >= 0 ? READER.FILE_PTR > before : READER.FILE_PTR < before);
        check(READER.FILE_PTR >= READER.FILE_TOP && READER.FILE_PTR <= READER.FILE_END);
    }
}

// The index of the help file's own bytes.
void build_index(const uint8_t* file, size_t size) {
    std::FILE* fp = fmemopen(const_cast<uint8_t*>(file), size, "rb");
    if (!fp) return;
    build_help_tables(fp);
    std::fclose(fp);
    check(HELPINX.size() <= HELP_ENTRIES && HELPSEL.size() <= HELP_ENTRIES);
    for (const HELPBUFF& topic : HELPINX) check(topic.off >= 0 && size_t(topic.off) < size);
}

// Where the journey starts in a file of `size` bytes whose first copy holds the topics.
int32_t start_of(const uint8_t* plan, size_t size) {
    switch (plan[0] % 4) {
        case 0:
            return 0;
        case 1:
            return HELPINX.empty() ? 0 : HELPINX[plan[1] % HELPINX.size()].off;
        case 2:
            return static_cast<int32_t>(size - 1 - plan[1] % size);  // near the end
        default:
            return static_cast<int32_t>((plan[1] * 2 * LOAD_SIZE / 256) % size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessBackend term;
    platform::set_backend(&term);
    if (size <= PLAN_BYTES) return 0;
    const uint8_t* plan = data;
    const uint8_t* file = data + PLAN_BYTES;
    size_t file_size = std::min(size - PLAN_BYTES, FILE_BYTES);
    build_index(file, file_size);

    static std::string bytes;
    bytes.clear();
    while (bytes.size() < 2 * LOAD_SIZE + 100)
        bytes.append(reinterpret_cast<const char*>(file), file_size);
    std::FILE* fp = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!fp) return 0;
    check(get_load_buff() == 0);
    int32_t start = start_of(plan, bytes.size());
    READER.FILE_TOP = 0;
    READER.FILE_PTR = start;
    READER.FILE_END = static_cast<int32_t>(bytes.size());
    // The window's top anywhere from the start itself to a window before it.
    READER.BUFF_TOP = std::max<int32_t>(0, start - plan[2] * (LOAD_SIZE - 1) / 255);
    check(read_buff(fp) == 0);
    int forwards = 1 + (plan[3] & 0x0F), backwards = 1 + (plan[3] >> 4);
    read_lines(fp, 1, forwards);
    read_lines(fp, -1, backwards);
    read_lines(fp, 1, forwards);
    free_load_buff();
    std::fclose(fp);
    return 0;
}
