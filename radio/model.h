// SPDX-License-Identifier: GPL-3.0-or-later
// The radio models: the profile of each family (its bands, and the names the programs give its
// models, files and help), and a model, one variant of a family. The first variant of each
// family (QT-740, QT-340) lacks the squelch type and code, the PTT ID, the auto dialer and a
// few options; what the screens and texts leave out for it, they ask the model.
#pragma once

#include <optional>
#include <string>

#include "radio/family.h"

namespace radio {

// The radio family's bands (and which family it is: `family`), and the programs' own names.
struct FamilyProfile : FamilyBands {
    const char* family_name;     // "QT74X": also the help file's base name
    const char* first_variant;   // "QT-740"
    const char* second_variant;  // "QT-741"
    const char* first_switch;    // "740": the switch word selecting the first variant
    const char* second_switch;   // "741"
    const char* first_title;     // the editor's title of the first variant
    const char* second_title;
    const char* first_file;  // default data file name of the first variant
    const char* second_file;
    const char* help_file;     // "QT74X.HLP"
    const char* program_name;  // "qt74x"
};

extern const FamilyProfile UHF_PROFILE;
extern const FamilyProfile VHF_PROFILE;

// One model: the family's profile and the variant.
struct Model {
    const FamilyProfile* profile;  // &UHF_PROFILE or &VHF_PROFILE
    bool first_variant;            // QT-740 / QT-340 (the editors' QT740SW)
    // "740", "741", "340" or "341"
    std::string number() const {
        return first_variant ? profile->first_switch : profile->second_switch;
    }
    // "QT-740" ...
    const char* name() const {
        return first_variant ? profile->first_variant : profile->second_variant;
    }
    // The editor's title line of the model: "QT-741 CH Data Editor".
    const char* title() const {
        return first_variant ? profile->first_title : profile->second_title;
    }
    Family family() const { return profile->family; }
};

// The model of a number "740", "741", "340" or "341".
std::optional<Model> model_of_number(const std::string& number);

}  // namespace radio
