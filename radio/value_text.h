// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of single values, as every screen, printout and command writes them: frequencies,
// CTCSS tones, channel steps, priority channels and dialer memories.
#pragma once

#include <cstdint>
#include <string>

#include "radio/records.h"
#include "radio/tables.h"

namespace radio {

// A frequency in Hz in megahertz, "%03d.%04d": the whole megahertz, a point, then the rest in
// 100 Hz units, so that 438512500 is "438.5125" and 21700000 is "021.7000".
std::string megahertz(int32_t hz);

// The 50 CTCSS tones in hertz with one decimal, five columns: " 67.0" .. "254.1", by a
// channel's tone index (the tones of TONE_CODE_TBL).
inline constexpr const char* TONE_STR[TONE_CODE_COUNT] = {
    " 67.0", " 69.3", " 71.9", " 74.4", " 77.0", " 79.7", " 82.5", " 85.4", " 88.5", " 91.5",
    " 94.8", " 97.4", "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};
// The tone of an index; "???.?" for an index past the table.
const char* tone_text(unsigned index);

// The channel steps "5KHz" .. "30KHz", by TUSTEP.
inline constexpr const char* STEP_TEXTS[CH_STEP_COUNT] = {"5KHz",  "10KHz", "12.5KHz", "15KHz",
                                                          "20KHz", "25KHz", "30KHz"};

// A channel's name: `cal` for CAL, `vfo` for the VFO, else its number in the format `number`
// (of one int): ("CAL: ", "VFO: ", " %02d: ") names the channels of the priority list.
std::string channel_name(int ch, const char* cal, const char* vfo, const char* number);
// A priority channel as its cell shows it: "CAL", "VFO", or the number and a blank ("07 ").
std::string priority_text(uint8_t prich);

// The character of a dialer memory's code: "0".."9", "A".."D", "#", "*", "-" for the codes
// 0x80 to 0x8F, "?" for any other.
char dial_char(uint8_t code);
// A dialer memory as 16 characters: its characters, then blanks.
std::string dial_text(const dialblock& m);

}  // namespace radio
