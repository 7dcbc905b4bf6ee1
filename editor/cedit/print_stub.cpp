// Placeholder until the printouts land: nothing is printed.
#include "cedit/printout.h"

int print_data() { return 1; }
