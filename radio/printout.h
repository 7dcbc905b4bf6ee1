// SPDX-License-Identifier: GPL-3.0-or-later
// The printout of a radio's data, as Print CH Data prints it: the option page (the box of the
// option screen and, for the second variant, the dialer memories), then the channel page (the
// channel table, all 42 channels). Each page is one job's text, ending in a form feed, in the
// screen's character set (the title and the file name are the caller's, in CP437 as the
// screen shows them, the name's control characters printed as blanks; the printer turns the
// text into the system's).
#pragma once

#include <string>
#include <string_view>

#include "radio/model.h"
#include "radio/records.h"

namespace radio {

// The option page of `r` for the model, headed by the title and the file name.
std::string option_page(const RadioData& r, const Model& model, std::string_view title,
                        std::string_view file);
// The channel page of `r` for the model, headed the same way.
std::string channel_page(const RadioData& r, const Model& model, std::string_view title,
                         std::string_view file);

}  // namespace radio
