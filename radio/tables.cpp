// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/tables.h"

namespace radio {

namespace {
// A table word read as the four decimal digits it is written in.
int bcd_value(int16_t word) {
    auto w = static_cast<uint16_t>(word);
    return (w >> 12) * 1000 + (w >> 8 & 0xF) * 100 + (w >> 4 & 0xF) * 10 + (w & 0xF);
}
}  // namespace

int32_t step_hz(int index) {
    return index >= 0 && index < CH_STEP_COUNT ? bcd_value(CH_STEP_TBL[index]) * 100 : 0;
}

int tone_tenths_hz(int index) {
    return index >= 0 && index < TONE_CODE_COUNT ? bcd_value(TONE_CODE_TBL[index]) : 0;
}

}  // namespace radio
