// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit.h"

#include "cedit/cedit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

ChannelTables CHANNELS;
ProgramSettings SETTINGS;
OptionData OPTIONS;
FactoryData FACTORY;
AlignmentData ALIGNMENT;
CloneImages IMAGES;

void reset_factory_data() {
    FACTORY = radio::initial_factory(profile().family);
}

void reset_editor_globals() {
    CHANNELS = {};
    SETTINGS = {};
    OPTIONS = {};
    reset_factory_data();
    ALIGNMENT = {};
    IMAGES = {};
    // the modules' own state
    CURSOR = {};
    reset_console_state();
    reset_help_state();
    rs232c_close();
}
