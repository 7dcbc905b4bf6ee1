// Placeholder until the help system lands: no index, no window.
#include "helpsys/helpsys.h"

void make_helpkey() {}
void dsp_help(const char*) {}
