// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/model.h"

namespace radio {

// Holds the two family profiles and finds a model by its number. The values are matched to the
// members by position, the bands first, so a change of order in FamilyProfile must be made here
// too.
const FamilyProfile UHF_PROFILE = {
    UHF_BANDS,
    "QT74X",
    "QT-740",
    "QT-741",
    "740",
    "741",
    "QT-740 CH Data Editor",
    "QT-741 CH Data Editor",
    "noname.740",
    "noname.741",
    "QT74X.HLP",
    "qt74x",
};

const FamilyProfile VHF_PROFILE = {
    VHF_BANDS,
    "QT34X",
    "QT-340",
    "QT-341",
    "340",
    "341",
    "QT-340 CH Data Editor",
    "QT-341 CH Data Editor",
    "noname.340",
    "noname.341",
    "QT34X.HLP",
    "qt34x",
};

std::optional<Model> model_of_number(const std::string& number) {
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        // Compares the text, not the pointers. The Model points at the global profile and owns
        // nothing.
        if (number == p->first_switch) return Model{p, true};
        if (number == p->second_switch) return Model{p, false};
    }
    return std::nullopt;
}

}  // namespace radio
