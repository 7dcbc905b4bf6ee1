// SPDX-License-Identifier: GPL-3.0-or-later
// set_clone_buff and get_clone_buff: the editor's record to and from the radio's image,
// through the radio layer's codec, in place.
#include "edit.h"
#include "radio/codec.h"
#include "trans/trans.h"

void set_clone_buff(uint8_t* bufftop) {
    radio::encode(RADIO, profile().family, radio::ImageRef(bufftop, CLONE_SIZE));
}

// The channels' `wkch` is the editor's own, and the VHF family has no FQRESET: the codec
// leaves both as they are.
void get_clone_buff(const uint8_t* bufftop) {
    radio::decode(radio::ImageView(bufftop, CLONE_SIZE), profile().family, RADIO);
}
