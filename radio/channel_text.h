// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table as the channel screen shows it and the channel page of the printout
// prints it: twelve columns, each with its two heading lines and the text of its cell, at the
// screen column where it starts. A line of the table is 80 columns.
#pragma once

#include <string>

#include "radio/model.h"
#include "radio/records.h"

namespace radio {

constexpr int CH_COLUMNS = 12;
constexpr int TABLE_WIDTH = 80;

// The columns of the table.
enum ChColumn : int {
    COL_DSPCH,  // channel number
    COL_RXF,    // receive frequency
    COL_DEC,    // CTCSS decoder
    COL_SQL,    // squelch type and code (second variant)
    COL_BCLO,   // busy-channel lock-out
    COL_SCAN,   // scan skip
    COL_SAVE,   // battery save
    COL_PRI,    // priority channel
    COL_TXF,    // transmit frequency
    COL_ENC,    // CTCSS encoder
    COL_POW,    // power
    COL_ANI,    // PTT ID (second variant)
};

// The screen column (1-based) where each column starts, and its two heading lines.
inline constexpr int CH_COLUMN_X[CH_COLUMNS] = {2, 6, 16, 24, 30, 36, 42, 47, 53, 63, 71, 76};
inline constexpr const char* CH_HEADING_1[CH_COLUMNS] = {"Dsp", "", "CTCSS", "SQL", "", "SCAN", "",
                                                         "PRI", "", "CTCSS", "Tx",  ""};
inline constexpr const char* CH_HEADING_2[CH_COLUMNS] = {"Ch",       "Rx Freq.", "Decoder", "Type",
                                                         "BCLO",     "Skip",     "BS",      "Scan",
                                                         "Tx Freq.", "Encoder",  "Pwr",     "ANI"};

// A column by its name: its heading lines joined by a blank ("CTCSS Decoder", "Rx Freq.").
std::string column_name(int column);

// The text of the cell of channel `ch` (0..41: 40 CAL, 41 the VFO) in `column`, for the model:
// its number, frequencies, tones and settings, or dashes where the channel is empty, does not
// transmit, or the model lacks the column.
std::string channel_cell(const chblock& c, int ch, int column, const Model& model);

// The two heading lines (0 and 1) and the line of a channel, each of TABLE_WIDTH columns.
std::string heading_line(int line);
std::string channel_line(const chblock& c, int ch, const Model& model);

}  // namespace radio
