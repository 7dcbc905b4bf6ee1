// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding a frequency to the channel raster of the current tuning step.
#include "cedit/freq_ref.h"

#include "edit.h"
#include "radio/raster.h"

int32_t set_freq_ref(int32_t freq) {
    return radio::snap_to_raster(freq, TUSTEP);
}
