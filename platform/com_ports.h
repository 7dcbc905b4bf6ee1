// SPDX-License-Identifier: GPL-3.0-or-later
// The devices COM1 and COM2 stand for: QTEDIT_COM1 and QTEDIT_COM2 in the environment, else
// the first two serial ports of the machine.
#pragma once

#include <string>

namespace platform {

// n is 1 or 2.
std::string com_device(int n);
// The environment variable that names COM n's device ("QTEDIT_COM1").
std::string com_variable(int n);

}  // namespace platform
