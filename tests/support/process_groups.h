// SPDX-License-Identifier: GPL-3.0-or-later
// For tests of commands the program runs: a command notes its process group in a file, and
// the test looks whether any process of that group is still alive.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A shell command that writes its $$ (a shell the program starts leads its own group) to
// `file`, whole at once.
inline std::string note_group(const std::string& file) {
    return "echo $$ >" + file + ".new && mv " + file + ".new " + file;
}

// The process group a command wrote into `file`; 0 when it wrote none.
inline pid_t group_in(const std::string& file) {
    std::ifstream in(file);
    pid_t g = 0;
    in >> g;
    return g;
}

// True while a process of the group is alive (zombies do not count).
inline bool group_alive(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 > line.size()) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long ppid = 0, pgrp = 0;
        rest >> state >> ppid >> pgrp;
        if (pgrp == group && state != 'Z' && state != 'X') return true;
    }
    return false;
}

// True once no process of the group is alive: a process killed a moment ago may still be on
// its way out, so this waits up to two seconds.
inline bool group_gone(pid_t group) {
    if (group <= 0) return false;
    for (int i = 0; i < 100 && group_alive(group); ++i) usleep(20'000);
    return !group_alive(group);
}
