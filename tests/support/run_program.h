// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a built program as a user would from a shell: its arguments, its environment (the
// test's own with some variables changed), in a directory of the test's; what it wrote to
// standard output and standard error, and how it ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit (a signal)
    std::string out, err;
};

// `env`: variables to set ("" unsets one); HOME and XDG_STATE_HOME are `dir` unless given.
ProgramRun run_program(const std::vector<std::string>& argv, const std::string& dir,
                       const std::vector<std::pair<std::string, std::string>>& env = {});
