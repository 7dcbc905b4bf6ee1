// SPDX-License-Identifier: GPL-3.0-or-later
// Making a directory (with its current-directory line and name editor) and deleting a file or
// directory, each after the user's word.
#include <cstdio>
#include <string>

#include "filesel/filesel.h"
#include "filesel/line_edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/files.h"

namespace {

constexpr int DIR_NAME_MAX = 8;

// The box of the directory name, with the current directory on its first line and the name's
// prompt and field on the footer line.
constexpr int BOX_LEFT = 21, BOX_TOP = 11, BOX_RIGHT = 61, BOX_BOTTOM = 15;
constexpr int NAME_LINE = 14;
constexpr int NAME_FIELD_X = 33;

bool dir_name_char(uint16_t k) {
    uint8_t c = k & 0xFF;
    return c > 0x20 && c != 0x7F && c != '/' && c != '\\' && c != ':';
}

}  // namespace

void dsp_cd_path() {
    std::string cd;
    platform::current_directory(cd);  // empty when it cannot be read
    if (cd.empty() || cd.back() != '/') cd += '/';
    con::textattr(ATTR_REVERSE);
    con::gotoxy(BOX_LEFT + 2, BOX_TOP + 1);
    con::cputs("Path ");
    char line[34];
    std::snprintf(line, sizeof line, "%-*.*s", 33, 33, shorten_path(cd, 33).c_str());
    con::cputs(line);
}

int edit_dir_name(const char* help, char* name, const char* msg) {
    int loc = 0, ovw = 0, ret = -1;
    std::string text;
    con::textattr(ATTR_REVERSE);
    char prompt[11];
    std::snprintf(prompt, sizeof prompt, "%-10.10s", msg);
    con::gotoxy(BOX_LEFT + 1, NAME_LINE);
    con::cputs(prompt);
    while (ret < 0) {
        cursor_disp(0);
        char line[27];
        std::snprintf(line, sizeof line, "%-26.26s", text.c_str());
        con::textattr(ATTR_REVERSE);
        con::gotoxy(NAME_FIELD_X, NAME_LINE);
        con::cputs(line);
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
            edit_line_key(k, text, DIR_NAME_MAX, loc, ovw, dir_name_char);
        }
    }
    std::snprintf(name, DIR_NAME_MAX + 1, "%s", text.c_str());
    cursor_disp(0);
    return ret;
}

void make_dir() {
    SavedText area = save_text(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM);
    dsp_funckey(UNDOFUNC);
    dsp_box(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, 1, 1);
    dsp_cd_path();
    char name[10];
    if (edit_dir_name("make_dir", name, " Dir Name") == 0 && name[0] != '\0') {
        if (platform::create_directory(name) != 0)
            check_box("The appointed directory cannot be made.", 0);
    }
    load_text(std::move(area));
}

void remove_file(uint8_t attr, const std::string& name) {
    // The whole name is shown, however long (the box wraps it), so that the user knows what
    // goes.
    if (attr & ATT_DIRECTORY) {
        std::string question = "<" + padded(name, 8) + ">" + " Deleting directory. OK?";
        if (check_box(question.c_str(), 2) == 1 && platform::delete_directory(name) != 0)
            check_box("The directory cannot be deleted.", 0);
    } else {
        std::string question = padded(name, 12) + " " + " Deleting file. OK?";
        // A file this user may not write is not deleted, as it is not saved over; on Unix the
        // directory alone would decide.
        if (check_box(question.c_str(), 2) == 1 &&
            (platform::check_write_access(name) != 0 || platform::delete_file(name) != 0))
            check_box("Write protect on file or disk.", 0);
    }
}
