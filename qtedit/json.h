// SPDX-License-Identifier: GPL-3.0-or-later
// Just enough JSON for qtedit's output to scripts: strings quoted and escaped.
#pragma once

#include <string>

namespace qtedit {

// `s` as a JSON string, quotes included; bytes that are not valid UTF-8 become U+FFFD.
std::string json_string(const std::string& s);

}  // namespace qtedit
