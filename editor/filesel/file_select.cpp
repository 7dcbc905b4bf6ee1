// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector: the dialog over the list, and the driver that parses typed paths, changes
// directory and lists it again until a file is chosen or the user cancels.
#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "filesel/filesel.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "ibmpcsys/scroll_list.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

const char* const SELECT_FUNC[4] = {F1_HELP_INFO, "F2/Make Directory ", "F3/Delete File    ",
                                    F4_CANCEL};

// The current directory with its trailing separator, or "" when it cannot be read.
std::string current_dir() {
    std::string cd;
    if (platform::current_directory(cd) != 0 || cd.empty()) return "";
    return platform::with_separator(cd);
}

// `name` in the directory `dir`; an empty dir or "." is the current directory.
std::string in_dir(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return platform::join_path(dir, name);
}

constexpr int PATH_WIDTH = 45;

// The file chosen last, and the part of its name that told it from its neighbours.
struct Chosen {
    std::string path;
    NamePart part;
};
Chosen LAST_CHOSEN;

void put_path_line(const std::string& cells) {
    con::textattr(ATTR_REVERSE);
    con::gotoxy(PATH_COL, PATH_ROW);
    con::put_cells(padded(cells.substr(0, PATH_WIDTH), PATH_WIDTH));
}

}  // namespace

void dsp_select_path(const std::string& path) {
    put_path_line(shorten_path(platform::screen_cells(path), PATH_WIDTH));
}

std::string entry_path_cells(const FileList& files, const fnames& f, NamePart part) {
    const std::string slash((f.att & ATT_DIRECTORY) ? 1 : 0, platform::path_separator());
    std::string full = platform::screen_cells(in_dir(files.dir, f.fname)) + slash;
    std::string name = platform::screen_cells(f.fname) + slash;
    if (full.size() <= PATH_WIDTH || name.size() <= PATH_WIDTH - 6)
        return shorten_path(full, PATH_WIDTH);
    // Too long for the line on its own: its start and its end, as its row keeps them.
    return shortened_start(full) + cut_showing(name, PATH_WIDTH - 6, part);
}

NamePart chosen_name_part(const std::string& path) {
    return path == LAST_CHOSEN.path ? LAST_CHOSEN.part : NamePart{};
}

const ScrollList FILE_LIST = {.lines = 10,
                              .pages = PageKeys::scroll,
                              .home_end = true,
                              .drop = DropKeys::on_redraw,
                              .help = "select_files"};

namespace {

void dsp_select_title(const char* msg) {
    dsp_box(SELECT_BOX_LEFT, SELECT_BOX_TOP, SELECT_BOX_RIGHT, SELECT_BOX_BOTTOM, 1, 1);
    char title[15];
    std::snprintf(title, sizeof title, "%-14.14s", msg);
    con::textattr(ATTR_REVERSE);
    con::gotoxy(SELECT_BOX_LEFT + 1, PATH_ROW);
    con::cputs(title);
}

// A key on entry `entry` of the list (none when it is empty) that is not one the list moves
// by. `offered` is the default file name while the dialog is opened for saving.
std::optional<int> select_key(uint16_t k, std::string& path, FileList& files, int filecnt,
                              int entry, const char* offered) {
    const fnames* cur = filecnt > 0 ? &files.entries[entry] : nullptr;
    const uint8_t c = k & 0xFF;
    if (k == key::ESC || k == key::F4) return 0;
    if (k == key::BACKSPACE || k == key::TAB || k == key::INS || k == key::DEL)
        return edit_path(path, k, offered);
    if (k == key::ENTER) {
        if (!cur) return edit_path(path, key::TAB, offered);
        path = cur->fname;
        return (cur->att & ATT_DIRECTORY) ? 1 : 2;
    }
    if (k == key::F2) {
        make_dir();
        path = ".";  // list this directory again
        return 1;
    }
    if (k == key::F3) {
        if (!cur) return std::nullopt;
        remove_file(cur->att, cur->fname);
        path = ".";
        return 1;
    }
    if (c > 0x20 && c != 0x7F) return edit_path(path, k, offered);
    return std::nullopt;
}

}  // namespace

int dsp_select(const char* msg, std::string& path, FileList& files, int filecnt, int mode,
               const std::string& sfile) {
    dsp_select_title(msg);
    // A list without entries shows its message entry on the first line.
    const int count = filecnt > 0 ? filecnt : std::min<int>(1, files.entries.size());
    auto draw = [&](int line, int entry, bool cursor) {
        if (entry >= 0) shown_in_row(files, entry);
        dsp_1file(line, entry >= 0 ? &files.entries[entry] : nullptr, cursor ? 0 : 1);
    };
    // While the cursor is on an entry whose row shortens its name, the path line shows that
    // entry's path in place of the path, as much of its name as fits around the part that
    // tells it from its neighbours.
    std::optional<std::string> shown;
    auto show_path = [&](int entry) {
        const fnames* cur = filecnt > 0 && entry >= 0 ? &files.entries[entry] : nullptr;
        std::string p = cur && !name_fits_row(*cur)
                            ? entry_path_cells(files, *cur, entry_part(files, entry))
                            : shorten_path(platform::screen_cells(path), PATH_WIDTH);
        if (shown == p) return;
        put_path_line(p);
        shown = p;
    };
    auto other_key = [&](uint16_t k, const ListPlace& at) {
        std::optional<int> r =
            select_key(k, path, files, filecnt, at.entry(), mode ? sfile.c_str() : nullptr);
        mode = 0;
        return r;
    };
    ListPlace at;
    return run_list(FILE_LIST, count, at, {draw, show_path, other_key}, mode ? key::TAB : 0);
}

namespace {

// What the selector keeps from one listing to the next.
struct Selector {
    std::string path;  // the path to take apart, then the directory and mask listed
    int16_t mode = 0;  // the first pass of a save: the path names the file to offer
    std::string sfile = "*", sext = ".*";  // the mask
    std::string svfile;                    // the file name offered for saving
    std::string last_dir;                  // the directory listed last, "" before the first
    bool pathdsp = false;                  // after the first pass
    bool chosen_from_list = false;         // a listed name is a file, whatever characters it holds
    FileList files;

    bool parse(std::string& name);
    NamePart listed_part(const std::string& full);
    int list();
};

// Takes the path apart: true when it names the file chosen, which is then in `name`.
// Otherwise the mask takes over what the path gives, and the path becomes the directory to
// list.
bool Selector::parse(std::string& name) {
    PathParts p = split_path(path);
    if (!p.file.empty() && (!p.wildcards || chosen_from_list)) {
        if (mode == 0) {
            // A typed "name." is "name"; a listed one is a file of that very name.
            if (p.ext == "." && !chosen_from_list) p.ext.clear();
            // A relative name is made full; where the current directory cannot be read, it
            // stays relative to it.
            std::string full = platform::absolute_path(p.dir + p.file + p.ext);
            if (pathdsp) dsp_select_path(full);
            name = full;
            LAST_CHOSEN = {full, listed_part(full)};
            return true;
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
    path = platform::without_separator(p.dir);
    return false;
}

// Of a file the last listing holds (chosen from it, or typed or offered by its name): the part
// of its name that tells it from its neighbours there.
NamePart Selector::listed_part(const std::string& full) {
    if (files.dir.empty() || !full.starts_with(files.dir)) return {};
    const std::string_view name = std::string_view(full).substr(files.dir.size());
    for (size_t i = 0; i < files.entries.size(); ++i) {
        const fnames& f = files.entries[i];
        if (f.size >= 0 && !(f.att & ATT_DIRECTORY) && f.fname == name) return entry_part(files, i);
    }
    return {};
}

// Enters the directory of the path and lists it under the mask; the path becomes the
// directory listed and the mask. Returns the count of entries (a list without any holds the
// message entry that says why).
int Selector::list() {
    // A path that begins with a drive makes that drive current first; one that cannot be read
    // is current all the same, and says so below.
    bool drive_read = platform::make_drive_current(path) == 0;
    // a directory that cannot be entered is ignored: the old one is listed again
    bool entered = platform::change_directory(path) == 0;
    std::string cd = current_dir();
    if (cd.empty()) {
        // Where we are cannot be read back. The path keeps the directory asked for (made full
        // from the one listed last), so that a name typed next still means that directory and
        // is never written anywhere else; once entered, a relative one is the current
        // directory itself. On a drive that cannot be read, the directory is its top.
        std::string where = path;
        if (!drive_read) {
            where = platform::drive_part(path) + platform::path_separator();
        } else if (!platform::is_absolute_path(where)) {
            if (!last_dir.empty())
                where = where.empty() ? last_dir : platform::absolute_in(last_dir, where);
            else if (entered)
                where.clear();
        }
        path = in_dir(where, sfile + sext);
        files = {};
        files.entries.push_back(fnames{DRIVE_UNREADABLE_TEXT, 0, 0, 0, -1});
        return 0;
    }
    last_dir = cd;
    path = cd + sfile + sext;
    search_file(path, files);
    int filecnt = static_cast<int>(files.entries.size());
    if (filecnt == 0) files.entries.push_back(fnames{NO_MATCH_TEXT, 0, 0, 0, -1});
    return filecnt;
}

int16_t run_selector(const char* msg, std::string& name, int16_t mode) {
    Selector s;
    s.path = name;
    s.mode = mode;
    cursor_disp(0);
    for (bool select = true;;) {
        if (select && s.parse(name)) return 0;
        s.chosen_from_list = false;
        int filecnt = s.list();
        dsp_funckey(SELECT_FUNC);
        int r = dsp_select(msg, s.path, s.files, filecnt, s.mode, s.svfile);
        if (r == 0) return 1;
        // 1: a directory chosen from the list is entered as a relative change, and after
        // making or deleting the list is read again; 2: the name chosen is taken as the file
        // in the directory just listed; 3: the path typed is taken apart again.
        select = r != 1;
        if (r == 2) {
            s.path = s.last_dir + s.path;
            s.chosen_from_list = true;
        }
        s.mode = 0;
        s.pathdsp = true;
    }
}

}  // namespace

int16_t file_select(const char* msg, std::string& name, int16_t mode) {
    try {
        return run_selector(msg, name, mode);
    } catch (const std::bad_alloc&) {
        return 8;  // no memory for the list
    }
}
