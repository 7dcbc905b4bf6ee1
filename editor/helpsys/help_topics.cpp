// SPDX-License-Identifier: GPL-3.0-or-later
// The topic keys the editor's screens hand to dsp_help (directly or through the field editors
// that take a topic key): each help file holds a "!" line for every one of them.
#include "helpsys/helpfile.h"

const char* const HELP_TOPIC_KEYS[] = {
    // the channel screen's columns, left to right
    "edit_dspch",
    "edit_rxfreq",
    "edit_decoder",
    "edit_sqltype",
    "edit_bclo",
    "edit_scanskip",
    "edit_btsave",
    "edit_prich",
    "edit_txfreq",
    "edit_encoder",
    "edit_power",
    "edit_pttid",
    // the option, dialer, factory and alignment screens
    "edit_option",
    "edit_dialer",
    "edit_factory",
    // writing to and reading from the radio
    "write_ch_data",
    "read_ch_data",
    // the file selector, its path line and the make-directory dialog
    "select_files",
    "edit_pathname",
    "make_dir",
};
const int HELP_TOPIC_COUNT = sizeof HELP_TOPIC_KEYS / sizeof HELP_TOPIC_KEYS[0];
