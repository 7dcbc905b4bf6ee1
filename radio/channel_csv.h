// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table as a CSV channel list in the columns of the common open radio programming
// tools, then this radio's own columns for what those do not hold; and such a list read back
// into a channel table, every row checked against what the radio can hold exactly.
//
// One row a channel in use: Location 0..39, 40 the CAL channel, 41 the VFO. The README's "CSV
// channel lists" says what each column holds.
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

// The channel list of a table: the header, then one row for each channel in use, in channel
// order. `tustep` is the radio's channel step option, shown in every row's TStep.
std::string export_channels(const ChannelTable& channels, uint8_t tustep);

// What a channel of the radio the list goes into can hold.
struct ChannelRules {
    int32_t band_low = 0, band_high = 0;  // band 3 of the factory data, Hz
    bool has_code_squelch = true;         // code squelch and PTT ID: not on the first variant
    std::string model;                    // the radio's name in messages: "QT-740"
};

// A row that was not taken, and why (all its faults, "; " between them).
struct RowError {
    int line = 0;
    std::string reason;
};

struct ChannelImport {
    // The channels of the rows taken; every other memory channel empty, and CAL and VFO
    // without a row as at start-up, as the editor's table starts (at the band's lower limit).
    ChannelTable channels{};
    std::vector<RowError> errors;  // in the order of their lines
    // False when there is no list to take rows from (no header, or one without Location or
    // Frequency): `errors` says why, and nothing is to be written even when bad rows may be
    // left out.
    bool has_list = false;
};

ChannelImport import_channels(std::string_view text, const ChannelRules& rules);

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
