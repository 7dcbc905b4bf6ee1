// SPDX-License-Identifier: GPL-3.0-or-later
// The version of the programs, once for all of them: the number every program answers
// --version with (the build and the package take it from here too), and the text of the
// editors' screens and printouts.
#pragma once

#include <string_view>

inline constexpr const char VERSION_NUMBER[] = "1.22";
inline constexpr const char VERSION_TEXT[] = "Version 1.22";
static_assert(std::string_view(VERSION_TEXT).substr(8) == VERSION_NUMBER);
