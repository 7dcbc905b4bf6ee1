// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of a transfer on standard error: one line that is drawn again as each block
// goes, with the blocks done of all and the seconds since the start. Only where standard error
// is a terminal (a log file gets the result line alone), and never with --quiet.
#pragma once

#include <chrono>
#include <string>

#include "radio/protocol.h"

namespace qtedit {

class ProgressBar {
public:
    // `total`: the blocks the transfer is expected to move. `shown`: false draws nothing.
    ProgressBar(int total, bool shown);
    ~ProgressBar() { clear(); }

    // The protocol's progress callback: counts accepted (write) and taken (read) blocks.
    bool operator()(const radio::Event& event);
    // Takes the bar off the line, so that what follows starts at its beginning.
    void clear();
    // Seconds since the bar was made.
    double seconds() const;
    int done() const { return done_; }

    // The bar's text for `done` of `total` after `seconds`: "[#####.....]  23/52 blocks  1.4 s".
    static std::string line(int done, int total, double seconds);

private:
    void draw();

    int total_;
    bool shown_;
    bool drawn_ = false;
    int done_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// True when standard error is a terminal.
bool stderr_is_terminal();
// Standard input is a terminal (which shows the Enter typed).
bool stdin_is_terminal();

}  // namespace qtedit
