// SPDX-License-Identifier: GPL-3.0-or-later
#include "family/family.h"

const FamilyProfile UHF_PROFILE = {
    radio::UHF_BANDS, "QT74X", "QT-740", "QT-741", "740", "741", "QT-740 CH Data Editor",
    "QT-741 CH Data Editor", "noname.740", "noname.741", "QT74X.HLP", "qt74x",
};

const FamilyProfile VHF_PROFILE = {
    radio::VHF_BANDS, "QT34X", "QT-340", "QT-341", "340", "341", "QT-340 CH Data Editor",
    "QT-341 CH Data Editor", "noname.340", "noname.341", "QT34X.HLP", "qt34x",
};

namespace {
const FamilyProfile* current = &UHF_PROFILE;
}

const FamilyProfile& profile() { return *current; }
void set_profile(const FamilyProfile& p) { current = &p; }
