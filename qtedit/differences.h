// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between two radio images, by name, one line a difference: as the editors show
// the values (the channel screen's columns, the option, dialer, factory and alignment rows),
// for the model that interprets both images.
//
//   channel 05 Rx Freq.: 435.0000 -> 435.5000
//   option Tuning step: 5KHz -> 10KHz
//   dialer M3: 123# -> (empty)
//   channel 12: empty -> in use
//   option DTMF 1st digit: 60ms -> 80ms (not shown for the QT-740)
//   channel 07: bytes no setting shows differ at 0x125
//
// The first value is the first image's. A value the model's screens do not show (the rows and
// columns the first variant lacks, its auto dialer) is still named, with a note. Bytes that
// differ where no shown value does (the contents of an empty channel, reserved bytes) are
// named by their place, so that nothing that differs goes unsaid.
#pragma once

#include <string>
#include <vector>

#include "qtedit/model_choice.h"
#include "radio/image.h"

namespace qtedit {

// Which parts are compared: the option, channel and dialer blocks, and with `factory` the
// alignment and factory blocks too (what a write sends).
std::vector<std::string> differences(const radio::Image& a, const radio::Image& b,
                                     const Model& model, bool factory);

// The lines on standard output, each after `indent`.
void print_differences(const std::vector<std::string>& lines, const char* indent = "");
// "same", "1 difference", "3 differences".
std::string count_of(const std::vector<std::string>& lines);

}  // namespace qtedit
