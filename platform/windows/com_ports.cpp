// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/com_ports.h"

#include "platform/windows/wide.h"

namespace platform {

std::string com_variable(int n) {
    return "QTEDIT_COM" + std::to_string(n);
}

std::string com_device(int n) {
    std::string set = win::environment(win::wide(com_variable(n)).c_str());
    if (!set.empty()) return set;
    return com_default_device(n);
}

// On Windows the port's own name: COM1 is COM1.
std::string com_default_device(int n) {
    return "COM" + std::to_string(n);
}

std::string port_name_examples() {
    return "COM7, \\\\.\\COM12";
}

}  // namespace platform
