#include "edit.h"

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
}
