// SPDX-License-Identifier: GPL-3.0-or-later
#include "family/family.h"

namespace {
const FamilyProfile* current = &UHF_PROFILE;
}

const FamilyProfile& profile() {
    return *current;
}
void set_profile(const FamilyProfile& p) {
    // Only the address is kept, so p must outlive later profile() calls.
    current = &p;
}
