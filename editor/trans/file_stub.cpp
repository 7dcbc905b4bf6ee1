// Placeholder until the channel data file lands: every load is reported as cancelled.
#include "trans/trans.h"

int16_t disk_load(int16_t) {
    return 1;
}
void disk_save() {}
