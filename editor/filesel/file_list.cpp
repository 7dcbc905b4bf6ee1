// The list of the file selector: masks, the directory search, the order, and one row.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "filesel/filesel.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/files.h"

int wildcmp(const char* sp, const char* mp) {
    bool any = false, found = true;
    while (*mp != '\0' && found) {
        if (*mp == '*') {
            any = true;
            ++mp;
        } else if (*mp == '?') {
            if (*sp == '\0') {
                found = false;
            } else {
                ++sp;
                ++mp;
            }
        } else if (any) {
            // Only the first occurrence is tried: there is no backtracking.
            any = found = false;
            const char* hit = std::strchr(sp, *mp);
            if (hit) {
                sp = hit + 1;
                ++mp;
                found = true;
            }
        } else if (*sp == *mp) {
            ++sp;
            ++mp;
        } else {
            found = false;
        }
    }
    return found && (any || *sp == '\0') ? 1 : 0;
}

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A file name as it is matched and ordered: one without an extension gets a ".", so that "*."
// and "*.*" list it.
std::string with_dot(const char* name) {
    std::string n = name;
    if (extension_start(n) == std::string::npos) n += '.';
    return n;
}

// Whether a file name is listed under the mask. A mask with an extension is matched part by
// part (name before the extension, extension), so that "*.741" also lists "my.radio.741";
// either way without regard to case.
bool mask_matches(const std::string& name, const std::string& mask) {
    std::string n = upper(with_dot(name.c_str()));
    std::string m = upper(mask);
    size_t mdot = extension_start(m);
    if (mdot == std::string::npos) return wildcmp(n.c_str(), m.c_str()) != 0;
    size_t ndot = extension_start(n);
    return wildcmp(n.substr(0, ndot).c_str(), m.substr(0, mdot).c_str()) != 0 &&
           wildcmp(n.substr(ndot).c_str(), m.substr(mdot).c_str()) != 0;
}

uint16_t dos_date(const std::tm& t) {
    int year = t.tm_year + 1900 - 1980;
    if (year < 0) return (1 << 5) | 1;  // DOS knows nothing before 1980-01-01
    if (year > 127) year = 127;
    return static_cast<uint16_t>((year << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

uint16_t dos_time(const std::tm& t) {
    return static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

int fold_upper(int c) {
    return std::toupper(c);
}
int fold_lower(int c) {
    return std::tolower(c);
}

}  // namespace

int fncmp(const void* a, const void* b) {
    const fnames* x = static_cast<const fnames*>(a);
    const fnames* y = static_cast<const fnames*>(b);
    bool xdir = x->att & ATT_DIRECTORY, ydir = y->att & ATT_DIRECTORY;
    if (xdir != ydir) return xdir ? -1 : 1;
    // Directories in the order of their upper-case names, files of their lower-case names
    // (with the "." of a name without extension), as the system listed them; names equal but
    // for case in byte order.
    int (*fold)(int) = xdir ? fold_upper : fold_lower;
    std::string xs = xdir ? x->fname : with_dot(x->fname);
    std::string ys = ydir ? y->fname : with_dot(y->fname);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(xs.c_str());
    const unsigned char* q = reinterpret_cast<const unsigned char*>(ys.c_str());
    for (; *p || *q; ++p, ++q) {
        int d = fold(*p) - fold(*q);
        if (d != 0) return d;
    }
    return std::strcmp(x->fname, y->fname);
}

int search_file(const char* path, fnames* fnames_top, char* fnames_str, int* filecnt) {
    PathParts parts = split_path(path);
    std::string mask = parts.file + parts.ext;
    *filecnt = 0;

    std::vector<platform::DirEntry> found;
    int err = platform::list_directory(parts.dir.c_str(), found, static_cast<size_t>(-1));
    if (err == ENOENT) err = 0;

    int cnt = 0;
    size_t used = 0;
    for (const platform::DirEntry& e : found) {
        if (cnt >= FNAMES_MAX) break;
        if (e.name == ".") continue;
        if (!e.directory && !mask_matches(e.name, mask)) continue;
        size_t need = e.name.size() + 1;
        if (used + need > FNAMES_POOL) break;  // never beyond the pool
        char* s = fnames_str + used;
        std::memcpy(s, e.name.c_str(), need);
        used += need;

        fnames& f = fnames_top[cnt++];
        f.fname = s;
        f.att =
            static_cast<uint8_t>((e.directory ? ATT_DIRECTORY : 0) | (e.hidden ? ATT_HIDDEN : 0) |
                                 (e.read_only ? ATT_READONLY : 0));
        std::time_t mt = static_cast<std::time_t>(e.mtime);
        std::tm t{};
        if (std::tm* lt = std::localtime(&mt)) t = *lt;
        f.date = dos_date(t);
        f.time = dos_time(t);
        f.size = e.size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(e.size);
    }
    *filecnt = cnt;
    std::qsort(fnames_top, cnt, sizeof(fnames), fncmp);
    return err;
}

void dsp_1file(int ptr, const fnames* f_ptr, int col) {
    char row[128];
    if (!f_ptr) {
        std::snprintf(row, sizeof row, "%60s", " ");
    } else if (f_ptr->size < 0) {
        std::snprintf(row, sizeof row, "%s", f_ptr->fname);
    } else {
        int n;
        if (f_ptr->att & ATT_DIRECTORY)
            n = std::snprintf(row, sizeof row, " <%-10.10s>   %14s", f_ptr->fname, "");
        else
            n = std::snprintf(row, sizeof row, " %-12.12s   %10ld    ", f_ptr->fname,
                              static_cast<long>(f_ptr->size));
        int year = ((f_ptr->date >> 9) + 80) % 100;  // also 2100 to 2107 in two digits
        n += std::snprintf(row + n, sizeof row - n, "%02d-%02d-%02d    ", (f_ptr->date >> 5) & 0x0F,
                           f_ptr->date & 0x1F, year);
        int hour = f_ptr->time >> 11;
        char ap = 'a';
        if (hour >= 12) {
            hour -= 12;
            ap = 'p';
        }
        if (hour == 0) hour = 12;
        n += std::snprintf(row + n, sizeof row - n, "%2d:%02d%c     ", hour,
                           (f_ptr->time >> 5) & 0x3F, ap);
        uint8_t a = f_ptr->att;
        std::snprintf(row + n, sizeof row - n, "%c%c%c%c%c  ", a & ATT_DIRECTORY ? 'd' : ' ',
                      a & ATT_READONLY ? 'r' : ' ', a & ATT_HIDDEN ? 'h' : ' ',
                      a & ATT_ARCHIVE ? 'a' : ' ', a & ATT_SYSTEM ? 's' : ' ');
    }
    con::textattr(col != 0 ? ATTR_REVERSE : ATTR_NORMAL);
    con::gotoxy(11, 8 + ptr);
    con::cputs(row);
}
