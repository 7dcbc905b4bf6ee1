// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's side of a read as arbitrary bytes (written as support/radio_talk.h says: what the
// radio sends, with marks for a time-out, the user giving up and a pulled cable) played to
// read_radio over a line in memory that echoes the PC's bytes as the cable does. Aborts unless
// the read ends as the protocol's rules say it must (support/read_model.h): the same outcome,
// every byte the PC sent, every progress report, the image holding exactly the good blocks the
// radio sent, each in its place, over what was there before (a broken read too), and not one
// byte written beside the image.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "radio/protocol.h"
#include "support/radio_talk.h"
#include "support/read_model.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool known(radio::Outcome o) {
    switch (o) {
        case radio::Outcome::done:
        case radio::Outcome::line_error:
        case radio::Outcome::no_identity:
        case radio::Outcome::wrong_radio:
        case radio::Outcome::refused:
        case radio::Outcome::read_not_started:
        case radio::Outcome::read_broken_off:
        case radio::Outcome::bad_label:
        case radio::Outcome::cancelled:
            return true;
    }
    return false;
}

bool same(const radio::Event& a, const radio::Event& b) {
    return a.step == b.step && a.block == b.block && a.attempt == b.attempt;
}

// What the image holds before the read: no two neighbouring bytes alike, so a block copied one
// byte off, or a byte left out, shows.
radio::Image before() {
    radio::Image img{};
    for (int i = 0; i < radio::IMAGE_SIZE; ++i) img[i] = static_cast<uint8_t>(i * 37 + i / 256);
    return img;
}

constexpr int GUARD = 64;
constexpr uint8_t GUARD_BYTE = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return -1;  // a whole read is about 2,000 bytes
    std::string_view said(reinterpret_cast<const char*>(data), size);
    static const radio::Image start = before();

    std::array<uint8_t, GUARD + radio::IMAGE_SIZE + GUARD> memory;
    memory.fill(GUARD_BYTE);
    std::copy(start.begin(), start.end(), memory.begin() + GUARD);
    radio::ImageRef image(memory.data() + GUARD, radio::IMAGE_SIZE);

    talk::PlayedRead played = talk::play_read(said, image);
    const radio::Result& r = played.result;

    talk::ReadModel m = talk::model_read(said, start);
    check(known(r.outcome) && r.outcome != radio::Outcome::refused);  // refused: writes only
    check(r.outcome == m.outcome);
    check(r.ok() == (r.outcome == radio::Outcome::done));
    check(played.sent == m.sent);
    check(std::equal(played.events.begin(), played.events.end(), m.events.begin(), m.events.end(),
                     same));
    check(std::equal(image.begin(), image.end(), m.image.begin()));
    auto guard = [](uint8_t b) { return b == GUARD_BYTE; };
    check(std::all_of(memory.begin(), memory.begin() + GUARD, guard));
    check(std::all_of(memory.end() - GUARD, memory.end(), guard));
    check(r.accepted == m.accepted);
    check(r.block == m.block);
    check(r.answer == m.answer);
    check(r.broke_off == m.broke_off);
    return 0;
}
