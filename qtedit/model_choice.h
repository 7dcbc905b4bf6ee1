// SPDX-License-Identifier: GPL-3.0-or-later
// Which radio a data file is for: the family and the variant that interpret it (band limits,
// tone table, the rows the first variant hides). Named by --model 740|741|340|341, else by the
// file's extension, as the editors name their files.
#pragma once

#include <optional>
#include <string>

#include "qtedit/args.h"
#include "radio/model.h"

namespace qtedit {

using radio::Model;
using radio::model_of_number;

// What --model says about it, in a command's help.
inline constexpr char MODEL_HELP[] =
    "  --model 740|741|340|341  the radio the file is for; the default is the\n"
    "                     file's extension (.741, also behind .save or .save.N)\n";

// The model a file's name gives by its extension, case ignored, behind any .save or .save.N
// suffix of the emergency copies: "site.741", "A.340.save.2".
std::optional<Model> model_of_file_name(const std::string& path);

// The model for `path`: --model when given, else the file's extension. False after a usage
// message (a --model that is none of the four, or no model found and none given).
bool model_choice(const Args& args, const std::string& path, Model& model);

}  // namespace qtedit
