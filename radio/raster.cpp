// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/raster.h"

namespace radio {

namespace {
constexpr int32_t RASTER_5K = 5'000;
constexpr int32_t RASTER_12K5 = 12'500;
constexpr uint8_t STEP_12K5 = 2;  // TUSTEP codes whose raster is 12.5 kHz
constexpr uint8_t STEP_25K = 5;

// The nearest multiple of `raster`, a half raster rounding up. Near the top of the 32-bit
// range, where the next multiple would not fit, it rounds down instead.
int32_t round_to(int32_t freq, int32_t raster) {
    int64_t n = freq / raster;
    if (n * raster + raster / 2 <= freq && (n + 1) * raster <= INT32_MAX) ++n;
    return static_cast<int32_t>(n * raster);
}
}  // namespace

bool on_raster(int64_t freq) {
    return freq % RASTER_5K == 0 || freq % RASTER_12K5 == 0;
}

int32_t snap_to_raster(int32_t freq, uint8_t tustep) {
    if (on_raster(freq)) return freq;
    if (tustep == STEP_12K5 || tustep == STEP_25K) return round_to(freq, RASTER_12K5);
    return round_to(freq, RASTER_5K);
}

}  // namespace radio
