// SPDX-License-Identifier: GPL-3.0-or-later
// The channel raster: every frequency the editor keeps is a multiple of 5 kHz or of 12.5 kHz.
#pragma once

#include <cstdint>

// The frequency (Hz, not negative) brought to the raster of the channel step TUSTEP: left as
// it is when already a multiple of 5 kHz or of 12.5 kHz; otherwise rounded to the nearest
// multiple of 12.5 kHz under the 12.5 kHz and 25 kHz steps and of 5 kHz under the others, a
// half step rounding up.
int32_t set_freq_ref(int32_t freq);
