// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit.h"

#include "cedit/cedit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

radio::RadioData RADIO;
ProgramSettings SETTINGS;
CloneImages IMAGES;

void reset_editor_globals() {
    // The family is read from the profile at this moment, so set_profile must come first, or RADIO
    // starts with another family's values.
    RADIO = radio::initial_data(profile().family);
    SETTINGS = {};
    IMAGES = {};
    // the modules' own state
    CURSOR = {};
    reset_console_state();
    reset_help_state();
    rs232c_close();
}
