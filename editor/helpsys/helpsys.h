// SPDX-License-Identifier: GPL-3.0-or-later
// HELPSYS: the help file index and the help window.
#pragma once

#include <string>
#include <vector>

// Builds the topic index of the help file (called by the title screen).
void make_helpkey();
// Shows the help window for a topic key.
void dsp_help(const char* key);
// The help module as at the start: no index built, no file looked for, the window's topic and
// its place in the table of contents cleared.
void reset_help_state();

// The directories the help file is looked for in once start-up knows the program's directory
// `program_dir`, in order, each ending in the separator: the program's own ("" is the current
// directory), the installed data directory beside it (<bindir>/../share/qtedit), the configured
// install's. None twice.
std::vector<std::string> help_directories(const std::string& program_dir);
