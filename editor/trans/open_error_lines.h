// SPDX-License-Identifier: GPL-3.0-or-later
// How the transfer window shows why the port could not be opened: the device, the system's
// reason and the hint, on one line or two of the window.
#pragma once

#include <string>
#include <vector>

// Lays `text` ("<path>: <reason> (<hint>)") out on at most two lines of a window `width`
// cells wide, each line beginning with a blank. The first line may fill the window; the second
// leaves its last cell free, so that writing it does not scroll. Lines break at blanks, never
// inside a word. When the whole text does not fit, the path (the part of `text` that `path`
// begins) is shortened in its middle, so the reason and the hint are always shown whole.
std::vector<std::string> open_error_lines(const std::string& text, const std::string& path,
                                          size_t width);
