// SPDX-License-Identifier: GPL-3.0-or-later
// CEDIT: the printout of the channel editor (the option page, then the channel page).
#pragma once

// The Print item of the File & Quit menu: asks whether the printer is ready, tests it, prints
// the option page and the channel page and repaints the table. 0 printed; 1 not printed (the
// user said No, the printer was not ready, or a page could not be printed, which is reported).
int print_data();

// Prints the channel page as one job, with rows 25 to 41 painted in the table window (where
// they stay). 0 printed, 1 failed.
int print_allch();
