// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/com_ports.h"

#include <cstdlib>

namespace platform {

std::string com_variable(int n) {
    return "QTEDIT_COM" + std::to_string(n);
}

std::string com_device(int n) {
    // A variable set to the empty string counts as unset, so the default device is used.
    if (const char* p = std::getenv(com_variable(n).c_str()); p && *p) return p;
    return com_default_device(n);
}

std::string com_default_device(int n) {
    // Ports count from 1 but ttyS devices from 0: n = 1 gives /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(n - 1);
}

std::string port_name_examples() {
    return "/dev/ttyUSB0, /dev/serial/by-id/...";
}

}  // namespace platform
