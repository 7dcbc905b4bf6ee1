// SPDX-License-Identifier: GPL-3.0-or-later
// The two radio families and what tells their images apart: the band limits a radio of the
// family starts with, and whether it has a reset frequency (UHF only; in the VHF image its
// four bytes are reserved).
#pragma once

#include <cstdint>

#include "radio/records.h"

namespace radio {

enum class Family { uhf, vhf };

struct FamilyBands {
    Family family;
    int32_t fq1_low, fq1_high;  // start-up band limits, Hz
    int32_t fq2_low, fq2_high;
    int32_t fq3_low, fq3_high;
    bool has_reset_freq;  // FQRESET exists (UHF only)
    int32_t reset_freq;
};

inline constexpr FamilyBands UHF_BANDS = {
    Family::uhf, 430000000, 440000000, 420000000, 480000000, 400000000, 512000000, true, 433000000,
};
inline constexpr FamilyBands VHF_BANDS = {
    Family::vhf, 144000000, 146000000, 144000000, 148000000, 130000000, 174000000, false, 0,
};

constexpr const FamilyBands& bands(Family f) {
    return f == Family::uhf ? UHF_BANDS : VHF_BANDS;
}

// The factory data a radio of the family starts with: its band limits and reset frequency.
FactoryData initial_factory(Family f);
// The tables as the editor starts with them (every channel empty), for the family.
RadioData initial_data(Family f);

}  // namespace radio
