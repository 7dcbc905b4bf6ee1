// SPDX-License-Identifier: GPL-3.0-or-later
// Which radio a data file is for: the family and the variant that interpret it (band limits,
// tone table, the rows the first variant hides). Named by --model 740|741|340|341, else by the
// file's extension, as the editors name their files.
#pragma once

#include <optional>
#include <string>

#include "family/family.h"
#include "qtedit/args.h"

namespace qtedit {

struct Model {
    const FamilyProfile* profile;  // UHF_PROFILE or VHF_PROFILE
    bool first_variant;            // QT-740 / QT-340 (the editors' QT740SW)
    std::string number() const {
        return first_variant ? profile->first_switch : profile->second_switch;
    }
};

// What --model says about it, in a command's help.
inline constexpr char MODEL_HELP[] =
    "  --model 740|741|340|341  the radio the file is for; the default is the\n"
    "                     file's extension (.741, also behind .save or .save.N)\n";

// The model of a number "740", "741", "340" or "341".
std::optional<Model> model_of_number(const std::string& number);
// The model a file's name gives by its extension, case ignored, behind any .save or .save.N
// suffix of the emergency copies: "site.741", "A.340.save.2".
std::optional<Model> model_of_file_name(const std::string& path);

// The model for `path`: --model when given, else the file's extension. False after a usage
// message (a --model that is none of the four, or no model found and none given).
bool model_choice(const Args& args, const std::string& path, Model& model);

// Makes the editor's globals speak for the model: the family profile and the variant.
void select_model(const Model& model);

}  // namespace qtedit
