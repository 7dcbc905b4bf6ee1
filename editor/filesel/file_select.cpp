// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector: the dialog over the list, and the driver that parses typed paths, changes
// directory and lists it again until a file is chosen or the user cancels.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "filesel/filesel.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/files.h"

namespace {

const char* const SELECT_FUNC[4] = {F1_HELP_INFO, "F2/Make Directory ", "F3/Delete File    ",
                                    F4_CANCEL};

constexpr int ROWS = 10;

// The current directory with a trailing "/", or "" when it cannot be read.
std::string current_dir() {
    std::string cd;
    if (platform::current_directory(cd) != 0) return "";
    if (cd.empty() || cd.back() != '/') cd += '/';
    return cd;
}

// `name` in the directory `dir`; an empty dir or "." is the current directory.
std::string in_dir(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The path of a listed entry, with a "/" after a directory.
std::string entry_path(const FileList& files, const fnames& f) {
    return in_dir(files.dir, f.fname) + ((f.att & ATT_DIRECTORY) ? "/" : "");
}

}  // namespace

void dsp_select_path(const std::string& path) {
    char line[46];
    std::snprintf(line, sizeof line, "%-45.45s", shorten_path(path, 45).c_str());
    con::textattr(ATTR_REVERSE);
    con::gotoxy(PATH_COL, PATH_ROW);
    con::cputs(line);
}

int dsp_select(const char* msg, std::string& path, FileList& files, int filecnt, int mode,
               const std::string& sfile) {
    std::vector<fnames>& fnames_top = files.entries;
    int top = 0, ptr = 0;
    dsp_box(SELECT_BOX_LEFT, SELECT_BOX_TOP, SELECT_BOX_RIGHT, SELECT_BOX_BOTTOM, 1, 1);
    char title[15];
    std::snprintf(title, sizeof title, "%-14.14s", msg);
    con::textattr(ATTR_REVERSE);
    con::gotoxy(SELECT_BOX_LEFT + 1, PATH_ROW);
    con::cputs(title);

    // While the cursor is on an entry whose row shortens its name, the path line shows that
    // entry's path (shortened as paths are) in place of the path, so that it can be told from
    // its neighbours.
    std::string shown;
    bool path_drawn = false;
    auto show_path = [&](const fnames* cur) {
        std::string p = cur && !name_fits_row(*cur) ? entry_path(files, *cur) : path;
        if (path_drawn && p == shown) return;
        dsp_select_path(p);
        shown = p;
        path_drawn = true;
    };
    auto redraw = [&] {
        for (int j = 0; j < ROWS; ++j) {
            bool listed = top + j < filecnt;
            if (listed) look_up_details(files, top + j);
            dsp_1file(j, listed ? &fnames_top[top + j] : nullptr, 1);
        }
        path_drawn = false;
        flush_keys();
    };
    redraw();

    for (;; mode = 0) {
        const fnames* cur = &fnames_top[top + ptr];
        show_path(filecnt > 0 ? cur : nullptr);
        dsp_1file(ptr, cur, 0);
        uint16_t k = mode ? key::TAB : wait_key();
        dsp_1file(ptr, cur, 1);
        const char* offered = mode ? sfile.c_str() : nullptr;
        uint8_t c = k & 0xFF;

        if (k == key::ESC || k == key::F4) return 0;
        if (k == key::BACKSPACE || k == key::TAB || k == key::INS || k == key::DEL)
            return edit_path(path, k, offered);
        if (k == key::ENTER) {
            if (filecnt == 0) return edit_path(path, key::TAB, offered);
            path = cur->fname;
            return (cur->att & ATT_DIRECTORY) ? 1 : 2;
        }
        if (k == key::F1) {
            dsp_help("select_files");
        } else if (k == key::F2) {
            make_dir();
            path = ".";  // list this directory again
            return 1;
        } else if (k == key::F3) {
            if (filecnt == 0) continue;
            remove_file(cur->att, cur->fname);
            path = ".";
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

namespace {

int16_t run_selector(const char* msg, std::string& name, int16_t mode) {
    FileList files;
    std::string path = name;
    std::string sfile = "*", sext = ".*", svfile;
    std::string last_dir;  // the directory listed last, "" before the first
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
                    // A relative name is made full; where the current directory cannot be
                    // read, it stays relative to it.
                    std::string full = p.dir + p.file + p.ext;
                    if (full[0] != '/') full = current_dir() + full;
                    if (pathdsp) dsp_select_path(full);
                    name = full;
                    result = 0;
                    break;
                }
                svfile = p.file;
                p.file.clear();
                if (p.ext.empty()) p.ext = ".";
            } else {
                mode = 0;
            }
            if (!p.file.empty()) sfile = p.file;
            if (!p.ext.empty()) sext = p.ext;
            if (!p.file.empty() && p.ext.empty()) sext = ".*";
            if (p.file.empty() && !p.ext.empty()) sfile = "*";
            if (p.dir.size() > 1 && p.dir.back() == '/') p.dir.pop_back();
            path = p.dir;
        }
        chosen_from_list = false;

        // a directory that cannot be entered is ignored: the old one is listed again
        bool entered = platform::change_directory(path) == 0;
        int filecnt = 0;
        std::string cd = current_dir();
        if (cd.empty()) {
            // Where we are cannot be read back. The path keeps the directory asked for (made
            // full from the one listed last), so that a name typed next still means that
            // directory and is never written anywhere else; once entered, a relative one is
            // the current directory itself.
            std::string where = path;
            if (where.empty() || where[0] != '/') {
                if (!last_dir.empty())
                    where = in_dir(last_dir, where);
                else if (entered)
                    where.clear();
            }
            path = in_dir(where, sfile + sext);
            files = {};
            files.entries.push_back(fnames{DRIVE_UNREADABLE_TEXT, 0, 0, 0, -1});
        } else {
            last_dir = cd;
            path = cd + sfile + sext;
            search_file(path, files);
            filecnt = static_cast<int>(files.entries.size());
            if (filecnt == 0) files.entries.push_back(fnames{NO_MATCH_TEXT, 0, 0, 0, -1});
        }

        dsp_funckey(SELECT_FUNC);
        int r = dsp_select(msg, path, files, filecnt, mode, svfile);
        if (r == 0) break;
        if (r == 1) {
            select = false;
        } else if (r == 2) {
            path = last_dir + path;  // the directory just listed
            chosen_from_list = true;
            select = true;
        } else {
            select = true;
        }
        mode = 0;
        pathdsp = true;
    }
    return result;
}

}  // namespace

int16_t file_select(const char* msg, std::string& name, int16_t mode) {
    try {
        return run_selector(msg, name, mode);
    } catch (const std::bad_alloc&) {
        return 8;  // no memory for the list
    }
}
