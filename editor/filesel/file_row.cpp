// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the file selector's list: the name (shortened in its middle when it is too long
// for the row), the size, the date, the time and the attribute letters, 60 columns in all.
#include <cstdio>
#include <string>

#include "filesel/filesel.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/cp437.h"

namespace {

constexpr size_t SIZE_END = 26;  // the size ends in this column of the row (from 0)
constexpr size_t DIR_NAME_FIELD = 10;
constexpr size_t DIR_NAME_MAX = 26;  // up to one blank before the date
constexpr size_t DATE_START = 30;

// The size in the 10 columns of its field: in bytes while they fit, else in K, M, G ...
// (units of 1024, rounded up).
std::string size_text(int64_t size) {
    if (size <= 9'999'999'999) return std::to_string(size);
    for (char unit : {'K', 'M', 'G', 'T', 'P', 'E'}) {
        size = size / 1024 + (size % 1024 != 0);
        if (size <= 999'999'999) return std::to_string(size) + unit;
    }
    return std::to_string(size) + 'E';  // not reached: 2^63 is 8 E
}

// A file name may take the blanks up to the size's digits, less one.
size_t file_name_room(const fnames& f) {
    return SIZE_END - 2 - size_text(f.size).size();
}

// The name as the row shows it, in cells.
std::string row_name(const fnames& f) {
    if (f.shown) return *f.shown;
    return cut_middle(platform::screen_cells(f.fname), name_room(f));
}

// The first 30 columns of a row: the name, and for a file its size.
std::string name_columns(const fnames& f) {
    std::string s;
    if (f.att & ATT_DIRECTORY) {
        s = " <" + row_name(f);
        s = padded(s, 2 + DIR_NAME_FIELD);
        s += '>';
    } else {
        std::string size = size_text(f.size);
        s = " " + row_name(f);
        s = padded(s, SIZE_END - size.size());  // at least " %-12s   " before the 10 columns
        s += size;
    }
    s = padded(s, DATE_START);
    return s;
}

}  // namespace

std::string padded(const std::string& text, size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string padded_shown(const std::string& text, size_t width) {
    size_t cells = platform::shown_chars(text).size();
    return cells < width ? text + std::string(width - cells, ' ') : text;
}

size_t name_room(const fnames& f) {
    return (f.att & ATT_DIRECTORY) ? DIR_NAME_MAX : file_name_room(f);
}

bool name_fits_row(const fnames& f) {
    if (f.size < 0) return true;
    return platform::shown_chars(f.fname).size() <= name_room(f);
}

void dsp_1file(int ptr, const fnames* f_ptr, int col) {
    std::string row;
    if (!f_ptr) {
        row.assign(60, ' ');
    } else if (f_ptr->size < 0) {
        row = f_ptr->fname;
    } else {
        row = name_columns(*f_ptr);
        int year = (f_ptr->date >> 9) + 1980;
        char rest[64];
        int n = std::snprintf(rest, sizeof rest, "%02d-%02d-%02d    ", (f_ptr->date >> 5) & 0x0F,
                              f_ptr->date & 0x1F, (year % 100 + 100) % 100);
        int hour = f_ptr->time >> 11;
        char ap = 'a';
        if (hour >= 12) {
            hour -= 12;
            ap = 'p';
        }
        if (hour == 0) hour = 12;
        n += std::snprintf(rest + n, sizeof rest - n, "%2d:%02d%c     ", hour,
                           (f_ptr->time >> 5) & 0x3F, ap);
        uint8_t a = f_ptr->att;
        std::snprintf(rest + n, sizeof rest - n, "%c%c%c%c%c  ", a & ATT_DIRECTORY ? 'd' : ' ',
                      a & ATT_READONLY ? 'r' : ' ', a & ATT_HIDDEN ? 'h' : ' ',
                      a & ATT_ARCHIVE ? 'a' : ' ', a & ATT_SYSTEM ? 's' : ' ');
        row += rest;
    }
    con::textattr(col != 0 ? ATTR_REVERSE : ATTR_NORMAL);
    con::gotoxy(SELECT_BOX_LEFT + 1, SELECT_BOX_TOP + 1 + ptr);
    con::put_cells(row);
}
