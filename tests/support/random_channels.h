// SPDX-License-Identifier: GPL-3.0-or-later
// Random channel tables of the kind the editor makes: channels in use anywhere in band 3 on
// the channel raster, every setting at any of its values (also those a channel only keeps),
// priority channels that are in use, and the empty channels as the editor starts them. The
// first variant has no code squelch and no PTT ID. Reproducible from the generator's seed.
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

inline radio::ChannelTable random_table(std::mt19937& rng, const radio::FamilyBands& band,
                                        bool first_variant) {
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    radio::ChannelTable t = radio::empty_channel_table(band.fq3_low);
    std::vector<uint8_t> in_use;
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        bool used = i >= radio::MEMORY_CHANNELS || pick(0, 9) < 6;
        t[i].delete_ = used ? 0 : 1;
        if (used) in_use.push_back(static_cast<uint8_t>(i));
    }
    for (uint8_t i : in_use) {
        radio::chblock& ch = t[i];
        ch.rxfq = random_frequency(rng, band.fq3_low, band.fq3_high);
        int shift = pick(0, 3);  // simplex, a shift up or down, or anywhere in the band
        ch.txfq = shift == 0 ? ch.rxfq : random_frequency(rng, band.fq3_low, band.fq3_high);
        ch.txinh = pick(0, 4) == 0;
        ch.tdec = pick(0, 1);
        ch.tdecfq = static_cast<uint8_t>(pick(0, 49));
        ch.tenc = pick(0, 1);
        ch.tencfq = pick(0, 3) == 0 ? ch.tdecfq : static_cast<uint8_t>(pick(0, 49));
        ch.sqltype = first_variant ? 0 : static_cast<uint8_t>(pick(0, 1));
        ch.dsqcode = static_cast<int16_t>(pick(0, 999));
        ch.bclo = pick(0, 1);
        ch.skip = pick(0, 1);
        ch.save = pick(0, 1);
        ch.prisw = pick(0, 1);
        ch.prich = in_use[pick(0, static_cast<int>(in_use.size()) - 1)];
        ch.txpow = static_cast<uint8_t>(pick(1, 3));
        ch.pttid = first_variant ? 0 : pick(0, 1);
    }
    return t;
}

}  // namespace test_channels
