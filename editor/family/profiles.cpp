#include "family/family.h"

const FamilyProfile UHF_PROFILE = {
    "QT74X", "QT-740", "QT-741", "740", "741", "QT-740 CH Data Editor",
    "QT-741 CH Data Editor", "noname.740", "noname.741", "QT74X.HLP", "qt74x",
    430000000, 440000000, 420000000, 480000000, 400000000, 512000000, true, 433000000,
};

const FamilyProfile VHF_PROFILE = {
    "QT34X", "QT-340", "QT-341", "340", "341", "QT-340 CH Data Editor",
    "QT-341 CH Data Editor", "noname.340", "noname.341", "QT34X.HLP", "qt34x",
    144000000, 146000000, 144000000, 148000000, 130000000, 174000000, false, 0,
};

namespace {
const FamilyProfile* current = &UHF_PROFILE;
}

const FamilyProfile& profile() { return *current; }
void set_profile(const FamilyProfile& p) { current = &p; }
