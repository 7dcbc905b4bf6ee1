// SPDX-License-Identifier: GPL-3.0-or-later
// The help window's line reader: a 7600-byte window moved over the file, read a line at a time
// forwards and backwards. Lines end in CR LF only; a line gives at most 79 bytes and 80
// columns, and one longer than 256 bytes goes on as a line of its own.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "helpsys/helpfile.h"
#include "ibmpcsys/ibmpcsys.h"

HelpReader READER;

namespace {

constexpr int CR = 0x0D, LF = 0x0A;
constexpr int LINE_BUDGET = 256;  // bytes one line may take
constexpr int MAX_BYTES = 79;     // bytes of a line shown
constexpr int MAX_COLUMN = 79;    // reading stops once the column passes this
// Where a moved window starts, before the byte that made it move: reading forwards most of
// it lies ahead, reading backwards most of it lies behind.
constexpr int32_t AHEAD_MARGIN = 3040;
constexpr int32_t BEHIND_MARGIN = 4560;

// The byte at a file offset as the window holds it; -1 outside the window.
int window_byte(int32_t pos) {
    int32_t i = pos - READER.BUFF_TOP;
    if (i < 0 || i >= LOAD_SIZE) return -1;
    return READER.LOAD_BUFF[i];
}

bool crlf_at(int32_t pos) {
    return window_byte(pos) == CR && window_byte(pos + 1) == LF;
}

int move_window(std::FILE* fp, int32_t top) {
    READER.BUFF_TOP = std::max(top, READER.FILE_TOP);
    return read_buff(fp);
}

// Reading forwards, FILE_PTR and the byte after it must lie in the window.
int keep_ahead_in_window(std::FILE* fp) {
    if (READER.FILE_PTR >= READER.BUFF_TOP && READER.FILE_PTR + 1 - READER.BUFF_TOP < LOAD_SIZE)
        return 0;
    return move_window(fp, READER.FILE_PTR - AHEAD_MARGIN);
}

// One byte of a line as shown: tabs to the next multiple of 8, control bytes as blanks.
void put_byte(char* dp, int& kr, int b) {
    if (b == '\t') {
        do dp[kr++] = ' ';
        while (kr % 8 != 0);
    } else {
        dp[kr++] = b < 0x20 ? ' ' : static_cast<char>(b);
    }
}

int read_forwards(std::FILE* fp, char* dp) {
    HelpReader& r = READER;
    int budget = LINE_BUDGET, kr = 0;
    dp[0] = '\0';
    for (int n = 0; n < MAX_BYTES; ++n) {
        // A last line without CR LF still counts as a line.
        if (r.FILE_PTR >= r.FILE_END) {
            if (n == 0) return -1;
            break;
        }
        if (keep_ahead_in_window(fp) != 0) return -1;
        if (crlf_at(r.FILE_PTR)) break;
        put_byte(dp, kr, window_byte(r.FILE_PTR));
        ++r.FILE_PTR;
        --budget;
        if (kr > MAX_COLUMN) break;
    }
    dp[kr] = '\0';
    // The rest of the line is passed over, up to the budget.
    while (budget > 0 && r.FILE_PTR < r.FILE_END) {
        if (keep_ahead_in_window(fp) != 0) return -1;
        if (crlf_at(r.FILE_PTR)) break;
        ++r.FILE_PTR;
        --budget;
    }
    if (r.FILE_PTR < r.FILE_END && keep_ahead_in_window(fp) != 0) return -1;
    if (crlf_at(r.FILE_PTR)) r.FILE_PTR += 2;
    if (r.FILE_PTR - r.BUFF_TOP >= LOAD_SIZE && move_window(fp, r.FILE_PTR - AHEAD_MARGIN) != 0)
        return -1;
    return 0;
}

// FILE_PTR stands at the start of a line; the line before it is read and FILE_PTR left at
// its start.
int read_backwards(std::FILE* fp, char* dp) {
    HelpReader& r = READER;
    dp[0] = '\0';
    if (r.FILE_TOP >= r.FILE_PTR) return -1;
    const int32_t start = r.FILE_PTR;
    // Step back to the CR LF before the previous line. The pair that ends the previous line
    // (right before the start) does not count; a line that does not end in CR LF (the last
    // one of the file, or the rest of a line cut at the budget) goes back to its own start.
    bool found = false;
    for (int budget = LINE_BUDGET; budget > 0 && r.FILE_PTR > r.FILE_TOP; --budget) {
        --r.FILE_PTR;
        if (r.FILE_PTR < r.BUFF_TOP && move_window(fp, r.FILE_PTR - BEHIND_MARGIN) != 0) return -1;
        if (r.FILE_PTR + 2 < start && crlf_at(r.FILE_PTR)) {
            found = true;
            break;
        }
    }
    if (found) r.FILE_PTR += 2;
    const int32_t line_start = r.FILE_PTR;
    int kr = 0;
    for (int n = 0; n < MAX_BYTES && r.FILE_PTR < r.FILE_END; ++n) {
        int b = window_byte(r.FILE_PTR);
        if (b < 0 || crlf_at(r.FILE_PTR)) break;
        put_byte(dp, kr, b);
        ++r.FILE_PTR;
        if (kr > MAX_COLUMN) break;
    }
    dp[kr] = '\0';
    r.FILE_PTR = line_start;
    return 0;
}

bool hidden_line(const char* dp) {
    return dp[0] == '/' || dp[0] == '%' || dp[0] == '!';
}

}  // namespace

int get_load_buff() {
    try {
        READER.LOAD_BUFF = std::make_unique_for_overwrite<uint8_t[]>(LOAD_SIZE);
    } catch (const std::bad_alloc&) {
        READER.LOAD_BUFF.reset();
        return -1;
    }
    return 0;
}

void free_load_buff() {
    READER.LOAD_BUFF.reset();
}

int read_buff(std::FILE* fp) {
    if (!READER.LOAD_BUFF) return -1;
    if (READER.BUFF_TOP < 0 || std::fseek(fp, READER.BUFF_TOP, SEEK_SET) != 0) return -1;
    std::memset(READER.LOAD_BUFF.get(), 0, LOAD_SIZE);
    // In quarters, dropping the keys that came meanwhile: keys held down while the text moves
    // do not pile up.
    constexpr int32_t QUARTER = LOAD_SIZE / 4;
    for (int q = 0; q < 4; ++q) {
        if (std::fread(READER.LOAD_BUFF.get() + q * QUARTER, 1, QUARTER, fp) == 0)
            std::clearerr(fp);
        flush_keys();
    }
    return 0;
}

int get_sysline(std::FILE* fp, char* dp, int dir) {
    return dir >= 0 ? read_forwards(fp, dp) : read_backwards(fp, dp);
}

int get_line(std::FILE* fp, char* dp, int dir) {
    int result;
    do result = get_sysline(fp, dp, dir);
    while (result == 0 && hidden_line(dp));
    return result;
}
