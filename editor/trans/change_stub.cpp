// Placeholder until the change tracking lands: no snapshot, never any unsaved change.
#include "trans/trans.h"

void set_chg_buff() {}
int16_t check_chg_buff() {
    return 0;
}
