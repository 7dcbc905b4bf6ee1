// SPDX-License-Identifier: GPL-3.0-or-later
// The channel raster: every frequency a radio keeps is a multiple of 5 kHz or of 12.5 kHz.
#pragma once

#include <cstdint>

namespace radio {

// The frequency (Hz, not negative) brought to the raster of the channel step `tustep`: left as
// it is when already a multiple of 5 kHz or of 12.5 kHz; otherwise rounded to the nearest
// multiple of 12.5 kHz under the 12.5 kHz and 25 kHz steps and of 5 kHz under the others, a
// half step rounding up.
int32_t snap_to_raster(int32_t freq, uint8_t tustep);
// The frequency (Hz) is a multiple of 5 kHz or of 12.5 kHz.
bool on_raster(int64_t freq);

}  // namespace radio
