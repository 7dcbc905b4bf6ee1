// SPDX-License-Identifier: GPL-3.0-or-later
// The two tables through which the image stores the channel step and the CTCSS tones: each
// entry is the value itself written as BCD (the step in 100 Hz, the tone in 0.1 Hz), and the
// image holds the entry, high byte first.
#pragma once

#include <cstdint>

namespace radio {

// The channel steps 5, 10, 12.5, 15, 20, 25 and 30 kHz, by TUSTEP.
constexpr int CH_STEP_COUNT = 7;
inline constexpr int16_t CH_STEP_TBL[CH_STEP_COUNT] = {
    0x0050, 0x0100, 0x0125, 0x0150, 0x0200, 0x0250, 0x0300,
};

// The 50 CTCSS tones, by a channel's tone index (`tdecfq`, `tencfq`): 67.0 Hz to 254.1 Hz.
constexpr int TONE_CODE_COUNT = 50;
inline constexpr int16_t TONE_CODE_TBL[TONE_CODE_COUNT] = {
    0x0670, 0x0693, 0x0719, 0x0744, 0x0770, 0x0797, 0x0825, 0x0854, 0x0885, 0x0915,
    0x0948, 0x0974, 0x1000, 0x1035, 0x1072, 0x1109, 0x1148, 0x1188, 0x1230, 0x1273,
    0x1318, 0x1365, 0x1413, 0x1462, 0x1514, 0x1567, 0x1598, 0x1622, 0x1655, 0x1679,
    0x1713, 0x1738, 0x1773, 0x1799, 0x1835, 0x1862, 0x1899, 0x1928, 0x1966, 0x1995,
    0x2035, 0x2065, 0x2107, 0x2181, 0x2257, 0x2291, 0x2336, 0x2418, 0x2503, 0x2541,
};

// The channel step of TUSTEP `index` in Hz (5000 .. 30000); 0 for an index not in the table.
int32_t step_hz(int index);
// The tone of index `index` in tenths of a hertz (670 .. 2541); 0 for an index not in the table.
int tone_tenths_hz(int index);

}  // namespace radio
