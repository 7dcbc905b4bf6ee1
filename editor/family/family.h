// SPDX-License-Identifier: GPL-3.0-or-later
// The radio family profile: everything in which the UHF editor (qt74x) and the VHF editor
// (qt34x) differ. Each program's main() picks one; tests may switch between them.
#pragma once

#include <cstdint>

#include "radio/family.h"

// The radio family's bands (and which family it is: `family`), and the program's own names.
struct FamilyProfile : radio::FamilyBands {
    const char* family_name;      // "QT74X": also the help file's base name
    const char* first_variant;    // "QT-740"
    const char* second_variant;   // "QT-741"
    const char* first_switch;     // "740": the switch word selecting the first variant
    const char* second_switch;    // "741"
    const char* first_title;      // TOP_TITLE of the first variant
    const char* second_title;
    const char* first_file;       // default data file name of the first variant
    const char* second_file;
    const char* help_file;        // "QT74X.HLP"
    const char* program_name;     // "qt74x"
};

extern const FamilyProfile UHF_PROFILE;
extern const FamilyProfile VHF_PROFILE;

// The profile of this run.
const FamilyProfile& profile();
void set_profile(const FamilyProfile& p);
