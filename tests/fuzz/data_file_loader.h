// SPDX-License-Identifier: GPL-3.0-or-later
// What both data file fuzz targets share: the bytes put in a file and loaded through disk_load
// as at start-up, on the headless console.
#pragma once

#include <sys/mman.h>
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

// The file the bytes go into: a file in memory (nothing is written to a disk on each run),
// opened by the loader through its name under /proc like any other file.
inline const std::string& file_name() {
    static std::string name = [] {
        int fd = memfd_create("f.741", MFD_CLOEXEC);
        check(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return name;
}

inline int file_fd() {
    static int fd = std::atoi(file_name().c_str() + std::strlen("/proc/self/fd/"));
    return fd;
}

// Loads the bytes as a data file named on the command line; returns disk_load's result.
// A refused file is acknowledged and the dialog that follows cancelled.
inline int load(const uint8_t* data, size_t size) {
    const std::string& path = file_name();
    check(ftruncate(file_fd(), 0) == 0);
    if (size > 0) check(pwrite(file_fd(), data, size, 0) == static_cast<ssize_t>(size));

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
    check(EDITNAME == file_name());
    check(check_chg_buff() == 0);
}

}  // namespace fuzz
