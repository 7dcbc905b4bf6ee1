// SPDX-License-Identifier: GPL-3.0-or-later
// The radio family profile of this run: everything in which the UHF editor (qt74x) and the
// VHF editor (qt34x) differ, as the radio layer describes each family. Each program's main()
// picks one; tests may switch between them.
#pragma once

#include "radio/model.h"

using radio::FamilyProfile;
using radio::UHF_PROFILE;
using radio::VHF_PROFILE;

// The profile of this run.
const FamilyProfile& profile();
void set_profile(const FamilyProfile& p);
