// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding to the channel raster.
#include "cedit/freq_ref.h"

#include <gtest/gtest.h>

#include "edit.h"

namespace {

TEST(SetFreqRef, RoundsToTheRasterOfTheStep) {
    struct Case {
        uint8_t step;
        int32_t freq, expected;
    } cases[] = {
        {0, 438'513'000, 438'515'000},  // 5 kHz
        {0, 438'502'500, 438'505'000},  // a half step rounds up
        {0, 438'502'499, 438'500'000},
        {2, 438'513'000, 438'512'500},  // 12.5 kHz
        {5, 438'513'000, 438'512'500},  // 25 kHz: also the 12.5 kHz raster
        {5, 438'518'750, 438'525'000},  // half of 12.5 kHz rounds up
        {1, 438'513'000, 438'515'000},  // every other step: 5 kHz
        {6, 438'513'000, 438'515'000},
        {2, 438'510'000, 438'510'000},  // a multiple of 5 kHz stays under every step
        {0, 438'512'500, 438'512'500},  // a multiple of 12.5 kHz stays under every step
        {0, 0, 0},
        {0, 399'997'500, 400'000'000},
        {0, 512'002'500, 512'005'000},
        {0, 999'999'900, 1'000'000'000},
    };
    for (const Case& c : cases) {
        reset_editor_globals();
        TUSTEP = c.step;
        EXPECT_EQ(set_freq_ref(c.freq), c.expected) << "step " << int(c.step) << " " << c.freq;
    }
}

TEST(SetFreqRef, StaysInTheRangeOfItsType) {
    reset_editor_globals();
    EXPECT_EQ(set_freq_ref(INT32_MAX), 2'147'480'000);
    TUSTEP = 2;
    EXPECT_EQ(set_freq_ref(INT32_MAX), 2'147'475'000);
}

}  // namespace
