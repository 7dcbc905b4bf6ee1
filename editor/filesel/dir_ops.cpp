// SPDX-License-Identifier: GPL-3.0-or-later
// Making a directory (with its current-directory line and name editor) and deleting a file or
// directory, each after the user's word.
#include <cerrno>
#include <cstdio>
#include <string>

#include "filesel/filesel.h"
#include "filesel/line_edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr int DIR_NAME_MAX = 8;

// The box of the directory name, with the current directory on its first line and the name's
// prompt and field on the footer line.
constexpr int BOX_LEFT = 21, BOX_TOP = 11, BOX_RIGHT = 61, BOX_BOTTOM = 15;
constexpr int NAME_LINE = 14;
constexpr int NAME_FIELD_X = 33;

bool dir_name_char(uint16_t k) {
    uint8_t c = k & 0xFF;
    return c > 0x20 && c != 0x7F && !platform::divides_paths(static_cast<char>(c));
}

}  // namespace

void dsp_cd_path() {
    std::string cd;
    // Where it cannot be read, the top of the current drive (of the tree on Unix).
    platform::current_directory(cd);
    cd = cd.empty() ? platform::current_drive() + platform::path_separator()
                    : platform::with_separator(cd);
    con::textattr(ATTR_REVERSE);
    con::gotoxy(BOX_LEFT + 2, BOX_TOP + 1);
    con::cputs("Path ");
    con::put_cells(padded(shorten_path(platform::screen_cells(cd), 33).substr(0, 33), 33));
}

int edit_dir_name(const char* help, std::string& name, const char* msg) {
    int loc = 0, ovw = 0, ret = -1;
    EditedLine text;
    con::textattr(ATTR_REVERSE);
    char prompt[11];
    std::snprintf(prompt, sizeof prompt, "%-10.10s", msg);
    con::gotoxy(BOX_LEFT + 1, NAME_LINE);
    con::cputs(prompt);
    while (ret < 0) {
        cursor_disp(0);
        con::textattr(ATTR_REVERSE);
        con::gotoxy(NAME_FIELD_X, NAME_LINE);
        con::put_cells(padded(text.cells(0, 26), 26));
        con::gotoxy(NAME_FIELD_X + loc, NAME_LINE);
        cursor_disp(ovw ? 2 : 1);

        uint16_t k = wait_key();
        if (k == key::ESC || k == key::F4) {
            ret = 1;
        } else if (k == key::ENTER) {
            ret = 0;  // the name keeps its own case
        } else if (k == key::F1) {
            dsp_help(help);
        } else {
            edit_line_key(k, text, DIR_NAME_MAX, platform::NAME_SYSTEM_MAX, loc, ovw,
                          dir_name_char);
        }
    }
    name = text.text();
    cursor_disp(0);
    return ret;
}

void make_dir() {
    SavedText area = save_text(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM);
    dsp_funckey(UNDOFUNC);
    dsp_box(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, 1, 1);
    dsp_cd_path();
    std::string name;
    if (edit_dir_name("make_dir", name, " Dir Name") == 0 && !name.empty()) {
        if (platform::create_directory(name) != 0)
            check_box("The appointed directory cannot be made.", 0);
    }
    load_text(std::move(area));
}

void remove_file(uint8_t attr, const std::string& name) {
    // The whole name is shown, however long (the box wraps it), so that the user knows what
    // goes.
    if (attr & ATT_DIRECTORY) {
        std::string question = "<" + padded_shown(name, 8) + ">" + " Deleting directory. OK?";
        if (check_box(question.c_str(), 2) == 1 && platform::delete_directory(name) != 0)
            check_box("The directory cannot be deleted.", 0);
        return;
    }
    // A file this user may not write is not deleted, as it is not saved over; on Unix the
    // directory alone would decide. One the list shows so ("r") is refused before the
    // question, not after it.
    if (attr & ATT_READONLY) {
        check_box("Write protect on file or disk.", 0);
        return;
    }
    std::string question = padded_shown(name, 12) + " " + " Deleting file. OK?";
    if (check_box(question.c_str(), 2) != 1) return;
    // Nothing there to write (ENOENT) is a link that leads nowhere, which goes like any entry,
    // or a file gone meanwhile, which the deletion reports.
    int access = platform::check_write_access(name);
    if ((access != 0 && access != ENOENT) || platform::delete_file(name) != 0)
        check_box("Write protect on file or disk.", 0);
}
