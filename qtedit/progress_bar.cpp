// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/progress_bar.h"

#include <cstdio>

#include "platform/process.h"

namespace qtedit {

namespace {
// Draws a transfer's progress as one line on standard error, written over itself after a carriage
// return. Each counted event redraws it, and clear() or the destructor blanks it, with drawn_
// recording whether there is anything to blank.
constexpr int BAR_WIDTH = 40;
}

ProgressBar::ProgressBar(int total, bool shown)
    : total_(total), shown_(shown), start_(std::chrono::steady_clock::now()) {
    draw();
}

bool ProgressBar::operator()(const radio::Event& event) {
    if (event.step == radio::Step::accepted || event.step == radio::Step::taken) {
        ++done_;
        draw();
    }
    return true;
}

double ProgressBar::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressBar::line(int done, int total, double seconds) {
    // Capping at total keeps BAR_WIDTH - filled from going negative when more blocks come than
    // expected. For 23 of 52, 40 * 23 / 52 gives 17 marks and 23 dots.
    int filled = total > 0 ? BAR_WIDTH * (done < total ? done : total) / total : 0;
    std::string bar = "[" + std::string(filled, '#') + std::string(BAR_WIDTH - filled, '.') + "]";
    char text[96];
    std::snprintf(text, sizeof text, "%s %3d/%d blocks %5.1f s", bar.c_str(), done, total, seconds);
    return text;
}

void ProgressBar::draw() {
    if (!shown_) return;
    std::fprintf(stderr, "\r%s", line(done_, total_, seconds()).c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::clear() {
    if (!drawn_) return;
    // Pads an empty string with blanks to the length of a newly formatted line.
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(line(done_, total_, seconds()).size()), "");
    std::fflush(stderr);
    drawn_ = false;
}

bool stderr_is_terminal() {
    return platform::is_terminal(platform::Stream::error);
}

bool stdin_is_terminal() {
    return platform::is_terminal(platform::Stream::input);
}

}  // namespace qtedit
