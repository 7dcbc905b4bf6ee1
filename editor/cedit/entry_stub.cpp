// Placeholder until the program entry lands.
#include "cedit/cedit.h"

int cedit_main(int, char**) { return 0; }
