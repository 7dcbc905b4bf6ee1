// SPDX-License-Identifier: GPL-3.0-or-later
// Change tracking: the data count as unchanged while they encode to the same image as the
// snapshot taken when they were last loaded, read or saved.
#include <cstring>

#include "edit.h"
#include "trans/trans.h"

void set_chg_buff() {
    set_clone_buff(EDITCHG_BUFF);
}

int16_t check_chg_buff() {
    uint8_t buff[CLONE_SIZE];
    set_clone_buff(buff);
    return std::memcmp(EDITCHG_BUFF, buff, CLONE_SIZE) != 0 ? 1 : 0;
}
