// Placeholder until the hex dump lands: it shows nothing.
#include "trans/trans.h"

void data_dump() {}
