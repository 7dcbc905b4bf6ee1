// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyin.h"

#include "platform/keyboard.h"

uint16_t GETKEY() {
    // A wait can end without a key (a signal, a resize): wait again until one comes.
    while (!kbd::key_waiting()) kbd::wait_key();
    return kbd::read_key().word;
}
