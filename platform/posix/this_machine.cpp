// SPDX-License-Identifier: GPL-3.0-or-later
// The ports of the machine the program runs on: the kernel's files of this machine, or those of
// the tree QTEDIT_SYSROOT names, seen by this user and process.
#include <unistd.h>

#include <cstdlib>

#include "platform/port_checks.h"
#include "platform/serial_ports.h"

namespace serial {

namespace {

platform::SystemRoot this_machine() {
    const char* root = std::getenv("QTEDIT_SYSROOT");
    return platform::SystemRoot(root ? root : "");
}

}  // namespace

std::vector<PortInfo> list_this_machines_ports() {
    return list_ports(this_machine(), platform::UserIdentity::current(), getpid());
}

CheckReport check_this_machines_port(const std::string& path, int baud) {
    return check_port(path, baud, this_machine(), platform::UserIdentity::current(), getpid());
}

}  // namespace serial
