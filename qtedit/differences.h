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
//   36 channels (00-03, 05, 07-39): bytes no setting shows differ (--all lists them)
//
// The first value is the first image's. A value the model's screens do not show (the rows and
// columns the first variant lacks, its auto dialer) is still named, with a note. Bytes that
// differ where no shown value does (the contents of an empty channel, reserved bytes) are
// named by their place, so that nothing that differs goes unsaid: one record by its bytes, more
// of them (a file and its round trip through a CSV list, whose empty channels come back
// cleared) in one line that counts them, unless each is asked for.
#pragma once

#include <string>
#include <vector>

#include "qtedit/model_choice.h"
#include "radio/image.h"

namespace qtedit {

// What differs: one line a difference, and how many differences the lines stand for.
struct Differences {
    std::vector<std::string> lines;
    size_t count = 0;  // a summary line stands for every record it counts
    bool empty() const { return lines.empty(); }
};

// How the records whose only difference is in bytes no setting shows are listed: each by its
// bytes, or all of them in one line that counts them (when there are more than one) and ends
// with `hint` ("--all lists them").
struct ByteListing {
    bool each = false;
    std::string hint;
};

// Which parts are compared: the option, channel and dialer blocks, and with `factory` the
// alignment and factory blocks too (what a write sends).
Differences differences(const radio::Image& a, const radio::Image& b, const Model& model,
                        bool factory, const ByteListing& bytes = {});

// The lines on standard output, each after `indent`.
void print_differences(const Differences& d, const char* indent = "");
// "same", "1 difference", "3 differences".
std::string count_of(const Differences& d);

}  // namespace qtedit
