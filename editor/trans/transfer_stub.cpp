// Placeholder until the radio transfer lands: nothing is sent or read.
#include "trans/trans.h"

int16_t send_clone(int16_t) { return 1; }
int16_t read_clone() { return 1; }
