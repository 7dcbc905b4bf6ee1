// What both data file fuzz targets share: the bytes written to a file and loaded through
// disk_load as at start-up, on the headless console, from a directory of their own.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cedit/cedit.h"
#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "trans/trans.h"

namespace fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

inline const std::string& work_dir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/qtfuzz-XXXXXX";
        check(mkdtemp(tmpl) != nullptr);  // the current directory stays: libFuzzer reads there
        static std::string made = tmpl;
        std::atexit([] {
            std::remove((made + "/f.741").c_str());
            rmdir(made.c_str());
        });
        return made;
    }();
    return dir;
}

// Loads the bytes as a data file named on the command line; returns disk_load's result.
// A refused file is acknowledged and the dialog that follows cancelled.
inline int load(const uint8_t* data, size_t size) {
    std::string path = work_dir() + "/f.741";
    FILE* f = std::fopen(path.c_str(), "wb");
    check(f != nullptr);
    if (size > 0) check(std::fwrite(data, 1, size, f) == size);
    check(std::fclose(f) == 0);

    platform::HeadlessBackend term;
    platform::set_backend(&term);
    kbd::reset();
    con::screen() = {};
    reset_editor_globals();
    init_chdata();
    set_chg_buff();
    EDITNAME = path;
    term.type(key::ENTER);
    term.type(key::ESC);
    int r = disk_load(1);
    platform::set_backend(nullptr);
    return r;
}

// Whether the bytes are a data file the loader must take.
inline bool usable(const uint8_t* data, size_t size) {
    if (size != DATA_FILE_SIZE || std::memcmp(data, "RI618", 5) != 0) return false;
    uint8_t sum = 0;
    for (int i = 0; i < CLONE_SIZE; ++i) sum = static_cast<uint8_t>(sum + data[5 + i]);
    return static_cast<uint8_t>(~sum) == data[DATA_FILE_SIZE - 1];
}

// After a load that took the file: the image as in the file, and no unsaved change.
inline void check_loaded(const uint8_t* data) {
    check(std::memcmp(CLONEBUFF, data + 5, CLONE_SIZE) == 0);
    check(EDITNAME == work_dir() + "/f.741");
}

}  // namespace fuzz
