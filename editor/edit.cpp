#include "edit.h"

ChannelTables CHANNELS;
ProgramSettings SETTINGS;
OptionData OPTIONS;
FactoryData FACTORY;
AlignmentData ALIGNMENT;
CloneImages IMAGES;

void reset_factory_data() {
    const FamilyProfile& p = profile();
    FACTORY = {};
    FQ1RANL = p.fq1_low;
    FQ1RANH = p.fq1_high;
    FQ2RANL = p.fq2_low;
    FQ2RANH = p.fq2_high;
    FQ3RANL = p.fq3_low;
    FQ3RANH = p.fq3_high;
    FQRESET = p.has_reset_freq ? p.reset_freq : 0;
}

void reset_editor_globals() {
    CHANNELS = {};
    SETTINGS = {};
    OPTIONS = {};
    reset_factory_data();
    ALIGNMENT = {};
    IMAGES = {};
}
