#include "support/screen_fixture.h"

#include "cedit/cedit.h"

void ScreenTest::SetUp() {
    set_profile(UHF_PROFILE);
    reset_editor_globals();
    CURSOR = {};  // the channel screen's cursor: each test starts at channel 00, column 0
    reset_console_state();
    con::screen() = {};
    kbd::reset();
    platform::set_backend(&term);
}

void ScreenTest::TearDown() {
    platform::set_backend(nullptr);
    kbd::reset();
}

void ScreenTest::use_family(const FamilyProfile& p) {
    set_profile(p);
    reset_editor_globals();
}
