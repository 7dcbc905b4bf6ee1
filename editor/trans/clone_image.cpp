// SPDX-License-Identifier: GPL-3.0-or-later
// set_clone_buff and get_clone_buff: the editor's tables to and from the radio's image,
// through the radio layer's codec.
#include <algorithm>

#include "edit.h"
#include "radio/codec.h"
#include "trans/trans.h"

namespace {

radio::RadioData tables() {
    radio::RadioData d;
    std::copy(std::begin(CHDATA), std::end(CHDATA), d.channels.begin());
    std::copy(std::begin(DIALDATA), std::end(DIALDATA), d.dialer.begin());
    d.options = OPTIONS;
    d.factory = FACTORY;
    d.alignment = ALIGNMENT;
    return d;
}

}  // namespace

void set_clone_buff(uint8_t* bufftop) {
    radio::Image img = radio::encode(tables(), profile().family);
    std::copy(img.begin(), img.end(), bufftop);
}

void get_clone_buff(const uint8_t* bufftop) {
    radio::RadioData d = radio::decode(radio::ImageView(bufftop, CLONE_SIZE), profile().family);
    for (int i = 0; i < CH_COUNT; ++i) {
        uint8_t wkch = CHDATA[i].wkch;  // the editor's own field: not in the image
        CHDATA[i] = d.channels[i];
        CHDATA[i].wkch = wkch;
    }
    std::copy(d.dialer.begin(), d.dialer.end(), std::begin(DIALDATA));
    OPTIONS = d.options;
    ALIGNMENT = d.alignment;
    int32_t reset = FQRESET;
    FACTORY = d.factory;
    if (!profile().has_reset_freq) FQRESET = reset;  // a global of the UHF family only
}
