// HELPSYS: the help file index and the help window.
#pragma once

// Builds the topic index of the help file (called by the title screen).
void make_helpkey();
// Shows the help window for a topic key.
void dsp_help(const char* key);
// The help module as at the start: no index built, no file looked for, the window's topic and
// its place in the table of contents cleared.
void reset_help_state();
