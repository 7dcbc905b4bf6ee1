// SPDX-License-Identifier: GPL-3.0-or-later
// Random channel tables of the kind the editor makes: channels in use anywhere in band 3 on
// the channel raster, every setting at any of its values (also those a channel only keeps),
// priority channels that are in use, and the empty channels as the editor starts them. The
// first variant has no code squelch and no PTT ID.
//
// And a radio's data as a radio may hold them: every channel, empty ones too, with settings
// of its own, squelch types 2 to 7, PTT ID and code squelch on the first variant as well, a
// power level 0, priority channels that are empty; a rated power, a deviation and a step of
// any value. Reproducible from the generator's seed.
#pragma once

#include <random>
#include <vector>

#include "radio/channel_csv.h"
#include "radio/family.h"

namespace test_channels {

inline int32_t random_frequency(std::mt19937& rng, int32_t low, int32_t high) {
    int32_t raster = std::uniform_int_distribution<int>(0, 1)(rng) ? 5'000 : 12'500;
    int32_t first = (low + raster - 1) / raster, last = high / raster;
    return std::uniform_int_distribution<int32_t>(first, last)(rng) * raster;
}

enum class Holder { editor, radio };

inline radio::ChannelTable random_table(std::mt19937& rng, const radio::FamilyBands& band,
                                        bool first_variant, Holder holder = Holder::editor) {
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    bool radio_holds = holder == Holder::radio;
    bool hidden = first_variant && !radio_holds;  // no code squelch nor PTT ID at all
    radio::ChannelTable t = radio::empty_channel_table(band.fq3_low);
    std::vector<uint8_t> in_use;
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        bool used = i >= radio::MEMORY_CHANNELS || pick(0, 9) < 6;
        t[i].delete_ = used ? 0 : 1;
        if (used) in_use.push_back(static_cast<uint8_t>(i));
    }
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        radio::chblock& ch = t[i];
        if (ch.delete_ && !radio_holds) continue;
        ch.rxfq = random_frequency(rng, band.fq3_low, band.fq3_high);
        int shift = pick(0, 3);  // simplex, a shift up or down, or anywhere in the band
        ch.txfq = shift == 0 ? ch.rxfq : random_frequency(rng, band.fq3_low, band.fq3_high);
        ch.txinh = pick(0, 4) == 0;
        ch.tdec = pick(0, 1);
        ch.tdecfq = static_cast<uint8_t>(pick(0, 49));
        ch.tenc = pick(0, 1);
        ch.tencfq = pick(0, 3) == 0 ? ch.tdecfq : static_cast<uint8_t>(pick(0, 49));
        ch.sqltype =
            hidden ? 0
                   : static_cast<uint8_t>(radio_holds && pick(0, 3) == 0 ? pick(2, 7) : pick(0, 1));
        ch.dsqcode = static_cast<int16_t>(pick(0, 999));
        ch.bclo = pick(0, 1);
        ch.skip = pick(0, 1);
        ch.save = pick(0, 1);
        ch.prisw = pick(0, 1);
        ch.prich = radio_holds ? static_cast<uint8_t>(pick(0, radio::CH_VFO))
                               : in_use[pick(0, static_cast<int>(in_use.size()) - 1)];
        ch.txpow = static_cast<uint8_t>(pick(radio_holds ? 0 : 1, 3));
        ch.pttid = hidden ? 0 : pick(0, 1);
    }
    return t;
}

// The whole of a radio's data as a radio of the family may hold them (see above), settings
// beside the channels included.
inline radio::RadioData random_radio(std::mt19937& rng, radio::Family f, bool first_variant) {
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    radio::RadioData d = radio::initial_data(f);
    d.channels = random_table(rng, radio::bands(f), first_variant, Holder::radio);
    d.options.TUSTEP = static_cast<uint8_t>(pick(0, 6));
    d.options.TOTTIME = static_cast<uint8_t>(pick(0, 63));
    const int rated[] = {0, 9, 10, 50, 250, 500};  // 0.9 W and less: taken as 5.0 W
    d.factory.RTXPOW = static_cast<uint16_t>(pick(0, 1) ? rated[pick(0, 5)] : pick(0, 9999));
    d.factory.SERINO = pick(0, 999999);
    d.alignment.DEVISL = static_cast<uint8_t>(pick(0, 1));
    d.dialer[3].dialcnt = 4;
    d.dialer[3].dialdt[0] = 7;
    return d;
}

}  // namespace test_channels
