// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table as a CSV channel list in the columns of the common open radio programming
// tools, then this radio's own columns for what those do not hold; and such a list read back
// into a channel table, every row checked against what the radio can hold exactly.
//
// One row a channel in use: Location 0..39, 40 the CAL channel, 41 the VFO (named so in
// Name). The README's "Channel lists as CSV" says what each column holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "radio/records.h"

namespace radio {

using ChannelTable = std::array<chblock, CH_COUNT>;

// The header: the 21 standard columns in their order, then the radio's own.
extern const std::vector<std::string_view> CSV_COLUMNS;
constexpr int CSV_STANDARD_COLUMNS = 21;

// What the rows say of the radio as a whole.
struct ListRadio {
    uint8_t tustep = 0;        // the channel step option, every row's TStep
    uint16_t rated_power = 0;  // RTXPOW, in tenths of a watt: the watts of the power levels
    uint8_t deviation = 0;     // DEVISL: 0 = 5.0 kHz (Mode FM), else 2.5 kHz (NFM)
};
ListRadio list_radio(const RadioData& data);

// The power levels, `txpow` (the image can also carry 0, which the screen shows as "???").
constexpr uint8_t TXPOW_LOW = 1, TXPOW_MID = 2, TXPOW_HIGH = 3;

// The power levels in watts (tenths of a watt) of a radio of rated power `rated_power`: High
// is the rated power when it is at least 1.0 W, else 5.0 W; Mid is half of it and Low a
// fifth, each rounded to the tenth.
struct PowerWatts {
    int low = 0, mid = 0, high = 0;
};
PowerWatts power_watts(uint16_t rated_power);

// The channel list of a table: the header, then one row for each channel in use, in channel
// order.
std::string export_channels(const ChannelTable& channels, const ListRadio& radio);

// What a channel of the radio the list goes into can hold, and what it gets where the list
// says nothing.
struct ChannelRules {
    int32_t band_low = 0, band_high = 0;  // band 3 of the factory data, Hz
    uint16_t rated_power = 0;             // the watts of the levels, as power_watts takes it
    // The radio's deviation, which every row's Mode must agree with; none: the rows set it.
    std::optional<uint8_t> deviation;
    // The channels of the base file: a channel without a row is as there (a memory channel
    // empty, but keeping what it holds). None: as the editor starts them.
    std::optional<ChannelTable> base;
};
// The rules of a list that goes into the settings of `data`: a base file's (`base` true: its
// band, rated power, deviation and channels), or the editor's start-up settings (their band
// and rated power; the deviation is the rows').
ChannelRules channel_rules(const RadioData& data, bool base);

// A row that was not taken, and why (all its faults, "; " between them). Line 0: the file as
// a whole.
struct RowError {
    int line = 0;
    std::string reason;
};

struct ChannelImport {
    // The channels of the rows taken; every other channel as the rules have it.
    ChannelTable channels{};
    std::vector<RowError> errors;  // in the order of their lines
    // False when there is no list to take rows from (no text, no header, or one without
    // Location or Frequency): `errors` says why, and nothing is to be written even when bad
    // rows may be left out.
    bool has_list = false;
    // The deviation the radio gets: the rules', else that of the first row taken that names
    // a Mode, else 5.0 kHz (0).
    uint8_t deviation = 0;
};

// `bytes`: the file as read (UTF-8, or UTF-16 as a spreadsheet saves "Unicode text"; comma
// or tab separated).
ChannelImport import_channels(std::string_view bytes, const ChannelRules& rules);

// The table an import writes: none when the list could not be read, or when some row was not
// taken and bad rows are not to be left out.
std::optional<ChannelTable> table_to_write(const ChannelImport& import, bool skip_bad);

// A channel as the editor starts one: in use, both frequencies at `band_low`, high power,
// everything else off, no priority channel (the VFO).
chblock start_up_channel(int32_t band_low);
// The table of a list without rows: the memory channels empty, CAL and VFO in use, every
// channel otherwise as `start_up_channel`.
ChannelTable empty_channel_table(int32_t band_low);

}  // namespace radio
