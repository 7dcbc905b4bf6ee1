// SPDX-License-Identifier: GPL-3.0-or-later
// The devices COM1 and COM2 stand for: QTEDIT_COM1 and QTEDIT_COM2 in the environment, else
// the first two serial ports of the machine.
#pragma once

#include <string>

namespace platform {

// n is 1 or 2.
std::string com_device(int n);
// The device COM n stands for when its variable is not set: the machine's n-th serial port.
std::string com_default_device(int n);
// A few names a port may be given by, for a program's help.
std::string port_name_examples();
// The environment variable that names COM n's device ("QTEDIT_COM1").
std::string com_variable(int n);

}  // namespace platform
