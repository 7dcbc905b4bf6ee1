// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_fixture.h"

void ScreenTest::SetUp() {
    set_profile(UHF_PROFILE);
    reset_editor_globals();
    con::screen() = {};
    kbd::reset();
    platform::set_backend(&term);
}

void ScreenTest::TearDown() {
    // `term` is destroyed with the fixture, so the platform must not keep its address.
    platform::set_backend(nullptr);
    kbd::reset();
}

// Resets the editor globals again, so call it before setting any of them.
void ScreenTest::use_family(const FamilyProfile& p) {
    set_profile(p);
    reset_editor_globals();
}
