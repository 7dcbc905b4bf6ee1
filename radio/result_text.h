// SPDX-License-Identifier: GPL-3.0-or-later
// What a transfer's result says, in words: for the command line's messages and the transfer
// log, so that both name a block and a failure alike.
#pragma once

#include <string>

#include "radio/image.h"
#include "radio/protocol.h"

namespace radio {

// The record a block carries: "options", "channel 05", "CAL", "VFO", "dialer M3",
// "alignment data", "factory data", "tail"; for a block whose record is not known (a damaged
// one), its kind: "a channel", "a dialer memory".
std::string record_name(const BlockRef& block);
// "block 4 (channel 05)".
std::string block_name(const BlockRef& block);
// "done", or what went wrong: `wrong radio: it answered "RI619", expected "RI618"`, "block 3
// (options) refused or unanswered twice" ... Bytes that are no printable text are shown as \xNN.
std::string describe(const Result& result);

}  // namespace radio
