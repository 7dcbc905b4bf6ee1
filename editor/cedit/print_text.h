// SPDX-License-Identifier: GPL-3.0-or-later
// CEDIT: the printout without a printer.
#pragma once

#include <string>

// What Print CH Data sends to the printer (the option page, then the channel page, each
// ending in its form feed), as text: the same printouts, their jobs collected instead of
// printed, with neither the question nor the printer test. The table window is repainted
// afterwards, as after printing.
std::string print_text();
