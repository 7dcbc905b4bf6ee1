// The file selector: the dialog over the list, and the driver that parses typed paths, changes
// directory and lists it again until a file is chosen or the user cancels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "filesel/filesel.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/files.h"

namespace {

const char* const SELECT_FUNC[4] = {F1_HELP_INFO, "F2/Make Directory ",
                                    "F3/Delete File    ", "F4/Cancel         "};

constexpr int ROWS = 10;
constexpr size_t PATH_SIZE = 80;

bool put_path(char* path, const std::string& s) {
    if (s.size() >= PATH_SIZE) return false;
    std::memcpy(path, s.c_str(), s.size() + 1);
    return true;
}

// The current directory with a trailing "/", or "" when it cannot be read.
std::string current_dir() {
    char cd[PATH_SIZE];
    if (platform::current_directory(cd, sizeof cd) != 0) return "";
    std::string s = cd;
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

}  // namespace

void dsp_select_path(const char* path) {
    char line[46];
    std::snprintf(line, sizeof line, "%-45.45s", shorten_path(path, 45).c_str());
    con::textattr(ATTR_REVERSE);
    con::gotoxy(26, 19);
    con::cputs(line);
}

int dsp_select(const char* msg, char* path, fnames* fnames_top, int filecnt, int mode,
               const char* sfile) {
    int top = 0, ptr = 0;
    dsp_box(10, 7, 71, 20, 1, 1);
    char title[15];
    std::snprintf(title, sizeof title, "%-14.14s", msg);
    con::textattr(ATTR_REVERSE);
    con::gotoxy(11, 19);
    con::cputs(title);

    auto redraw = [&] {
        dsp_select_path(path);
        for (int j = 0; j < ROWS; ++j)
            dsp_1file(j, top + j < filecnt ? &fnames_top[top + j] : nullptr, 1);
        flush_keys();
    };
    redraw();

    for (;; mode = 0) {
        const fnames* cur = &fnames_top[top + ptr];
        dsp_1file(ptr, cur, 0);
        uint16_t k = mode ? key::TAB : wait_key();
        dsp_1file(ptr, cur, 1);
        const char* offered = mode ? sfile : nullptr;
        uint8_t c = k & 0xFF;

        if (k == key::ESC || k == key::F4) return 0;
        if (k == key::BACKSPACE || k == key::TAB || k == key::INS || k == key::DEL)
            return edit_path(path, k, offered);
        if (k == key::ENTER) {
            if (filecnt == 0) return edit_path(path, key::TAB, offered);
            if (!put_path(path, cur->fname)) continue;  // too long to be opened from here
            return (cur->att & ATT_DIRECTORY) ? 1 : 2;
        }
        if (k == key::F1) {
            dsp_help("select_files");
        } else if (k == key::F2) {
            make_dir();
            put_path(path, ".");  // list this directory again
            return 1;
        } else if (k == key::F3) {
            if (filecnt == 0) continue;
            remove_file(cur->att, cur->fname);
            put_path(path, ".");
            return 1;
        } else if (k == key::UP) {
            if (ptr > 0) {
                --ptr;
            } else if (top > 0) {
                --top;
                redraw();
            }
        } else if (k == key::DOWN) {
            if (top + ptr + 1 < filecnt) {
                if (ptr < ROWS - 1) {
                    ++ptr;
                } else {
                    ++top;
                    redraw();
                }
            }
        } else if (k == key::PGUP) {
            if (top != 0) {
                top = std::max(0, top - ROWS);
                redraw();
            }
        } else if (k == key::PGDN) {
            if (top + ROWS < filecnt) {
                top = std::min(top + ROWS, filecnt - ROWS);
                redraw();
            }
        } else if (k == key::HOME) {
            if (top != 0 || ptr != 0) {
                top = ptr = 0;
                redraw();
            }
        } else if (k == key::END) {
            if (filecnt == 0) continue;
            int t = std::max(0, filecnt - ROWS), p = filecnt - 1 - t;
            if (t != top || p != ptr) {
                top = t;
                ptr = p;
                redraw();
            }
        } else if (c > 0x20 && c != 0x7F) {
            return edit_path(path, k, offered);
        }
    }
}

int16_t file_select(const char* msg, char* name, int16_t mode) {
    auto* table = static_cast<fnames*>(std::calloc(FNAMES_MAX + 1, sizeof(fnames)));
    auto* pool = static_cast<char*>(std::calloc(FNAMES_POOL, 1));
    if (!table || !pool) {
        std::free(table);
        std::free(pool);
        return 8;
    }

    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", name);
    std::string sfile = "*", sext = ".*", svfile;
    bool select = true, pathdsp = false;
    bool chosen_from_list = false;  // a listed name is a file, whatever characters it holds
    int16_t result = 1;
    cursor_disp(0);

    for (;;) {
        if (select) {
            PathParts p = split_path(path);
            if (!p.file.empty() && (!p.wildcards || chosen_from_list)) {
                if (mode == 0) {
                    // A typed "name." is "name"; a listed one is a file of that very name.
                    if (p.ext == "." && !chosen_from_list) p.ext.clear();
                    std::string full = p.dir + p.file + p.ext;
                    if (full[0] != '/') full = current_dir() + full;
                    if (put_path(path, full)) {
                        if (pathdsp) dsp_select_path(path);
                        std::memcpy(name, path, PATH_SIZE);
                        result = 0;
                        break;
                    }
                    p.file.clear();  // a path too long to keep: list its directory instead
                    p.ext.clear();
                } else {
                    svfile = p.file;
                    p.file.clear();
                    if (p.ext.empty()) p.ext = ".";
                }
            } else {
                mode = 0;
            }
            if (!p.file.empty()) sfile = p.file;
            if (!p.ext.empty()) sext = p.ext;
            if (!p.file.empty() && p.ext.empty()) sext = ".*";
            if (p.file.empty() && !p.ext.empty()) sfile = "*";
            if (p.dir.size() > 1 && p.dir.back() == '/') p.dir.pop_back();
            put_path(path, p.dir);
        }
        chosen_from_list = false;

        platform::change_directory(path);  // a directory that cannot be entered is ignored
        int filecnt = 0;
        std::string cd = current_dir();
        if (cd.empty() || !put_path(path, cd + sfile + sext)) {
            put_path(path, "/" + sfile + sext);
            table[0] = fnames{DRIVE_UNREADABLE_TEXT, 0, 0, 0, -1};
        } else {
            search_file(path, table, pool, &filecnt);
            if (filecnt == 0) table[0] = fnames{NO_MATCH_TEXT, 0, 0, 0, -1};
        }

        dsp_funckey(SELECT_FUNC);
        int r = dsp_select(msg, path, table, filecnt, mode, svfile.c_str());
        if (r == 0) break;
        if (r == 1) {
            select = false;
        } else if (r == 2) {
            chosen_from_list = put_path(path, current_dir() + path);
            select = true;
        } else {
            select = true;
        }
        mode = 0;
        pathdsp = true;
    }

    std::free(table);
    std::free(pool);
    return result;
}
