// SPDX-License-Identifier: GPL-3.0-or-later
// The last save when the program is ended from outside (the terminal hangs up, SIGTERM):
// unsaved changes go to a new file beside EDITNAME, never over an existing one. Called from
// the terminal backend on its way out, in the normal flow of the program, so it keeps to fixed
// buffers and plain system calls.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edit.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "trans/trans.h"

namespace {

// The save under way, and the files put in place before it began.
volatile sig_atomic_t SAVING = 0;
volatile sig_atomic_t PLACED_BEFORE = 0;

// EDITNAME, to be put together with the start and home directories. Every name the editor
// keeps after a load or a save is one the system took, so it fits.
char FILE_NAME[platform::PATH_TEXT_MAX + 1];

// The n-th copy's name of `base` in `name`: base.save, base.save.1, .2 ... A file may be
// named as long as the system allows one name to be, and the copy must still fit: then its
// name gives way before the extension (and never inside a character), so that the copy is
// still beside the file and still says which radio it is for.
void copy_name(const char* base, int n, char* name, size_t size) {
    char suffix[16];
    if (n == 0)
        std::snprintf(suffix, sizeof suffix, ".save");
    else
        std::snprintf(suffix, sizeof suffix, ".save.%d", n);
    const char* leaf = platform::last_name(base);
    size_t leaf_len = std::strlen(leaf);
    size_t room = platform::NAME_SYSTEM_MAX - std::strlen(suffix);
    if (leaf_len <= room) {
        std::snprintf(name, size, "%s%s", base, suffix);
        return;
    }
    const char* dot = std::strrchr(leaf, '.');
    const char* ext = dot && dot != leaf && std::strlen(dot) <= 16 ? dot : "";
    size_t stem = room - std::strlen(ext);
    while (stem > 0 && (static_cast<unsigned char>(leaf[stem]) & 0xC0) == 0x80) --stem;
    std::snprintf(name, size, "%.*s%s%s", static_cast<int>(leaf - base + stem), base, ext, suffix);
}

// base.save, then base.save.1, .2 ...: 0 once one is written, else the error that stopped it.
int save_as_new(const char* base, const uint8_t* file, size_t size) {
    static char name[sizeof START_CD + sizeof FILE_NAME + 32];
    for (int n = 0; n < 1000; ++n) {
        copy_name(base, n, name, sizeof name);
        int err = platform::create_new_file(name, file, size);
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

}  // namespace

void save_under_way(bool on) {
    SAVING = 0;
    if (!on) return;
    PLACED_BEFORE = platform::files_put_in_place();
    SAVING = 1;
}

void emergency_save() {
    if (SAVING) {
        // The file with these very data in place: a copy would only be a duplicate. Not yet:
        // the old file stays whole, the new one goes, and the copy keeps the changes.
        if (platform::files_put_in_place() != PLACED_BEFORE) return;
        platform::drop_unfinished_save();
    }
    if (check_chg_buff() == 0) return;
    static uint8_t image[CLONE_SIZE];
    static uint8_t file[DATA_FILE_SIZE];
    set_clone_buff(image);
    build_data_file(image, file);

    if (EDITNAME.size() < sizeof FILE_NAME) {
        std::memcpy(FILE_NAME, EDITNAME.c_str(), EDITNAME.size() + 1);
    } else {
        const FamilyProfile& p = profile();  // a name no system call could take
        std::snprintf(FILE_NAME, sizeof FILE_NAME, "%s", QT740SW ? p.first_file : p.second_file);
    }
    // A name without a directory is one the user started with, in the start directory.
    static char base[sizeof START_CD + sizeof FILE_NAME + 2];
    if (!platform::is_absolute_path(FILE_NAME) && START_CD[0] != '\0')
        std::snprintf(base, sizeof base, "%s", platform::join_path(START_CD, FILE_NAME).c_str());
    else
        std::snprintf(base, sizeof base, "%s", FILE_NAME);
    if (save_as_new(base, file, sizeof file) == 0) return;

    // That directory cannot take the file (gone, read-only, full): the changes still must not
    // be lost, so the start directory, then the home directory, under the same name.
    const char* leaf = platform::last_name(FILE_NAME);
    const std::string home = platform::home_directory();
    const char* places[] = {START_CD, home.c_str()};
    static char other[sizeof START_CD + sizeof FILE_NAME + 2];
    for (const char* place : places) {
        if (!*place) continue;
        std::snprintf(other, sizeof other, "%s", platform::join_path(place, leaf).c_str());
        if (std::strcmp(other, base) == 0) continue;
        if (save_as_new(other, file, sizeof file) == 0) return;
    }
}
