// SPDX-License-Identifier: GPL-3.0-or-later
// What stands between the user and the radio on a serial port, walked one check after another
// as a technician would: the path, the device, its permissions, the lock, other programs that
// have it open, brltty and ModemManager taking USB adapters, the modem lines, the low-latency
// mode. Each check says ok or what is wrong and how to put it right.
#pragma once

#include <string>
#include <vector>

#include "platform/port_holders.h"
#include "platform/system_root.h"
#include "platform/user_access.h"

namespace serial {

enum class Verdict { ok, problem, skipped };

struct CheckLine {
    std::string check;  // "permissions"
    Verdict verdict = Verdict::ok;
    std::string finding;  // what was found
    std::string fix;      // how to put a problem right ("" when there is nothing to do)
};

struct CheckReport {
    std::vector<CheckLine> lines;
    bool in_the_way() const;  // a check found a problem
};

// Walks the checks for the port at `path`. The port is opened at `baud` (exclusively, DTR and
// RTS raised, as for a transfer) to try the lock and read the modem lines, and closed again.
// `self` is the process asking, left out of the programs that have the port open.
CheckReport check_port(const std::string& path, int baud, const platform::SystemRoot& root,
                       const platform::UserIdentity& user, int self);

// The checks of the port at `path` on the machine the program runs on, for this user and
// process (on Unix through QTEDIT_SYSROOT when it is set, as list_this_machines_ports).
CheckReport check_this_machines_port(const std::string& path, int baud);

// Why a line is taken (an open refused as busy), as the walk finds it, for the lock check and
// for the message of a transfer that cannot open it: who has it and what to do.
struct BusyLine {
    std::string who;         // "qt74x (pid 5151) has it for a transfer"; "" when nobody is seen
    std::string fix;         // "let the transfer finish, or end that program"
    std::vector<int> named;  // the programs `who` names
};
// From the holders of the line (`pty`: a simulated line, a pseudo-terminal).
BusyLine busy_line(const platform::HolderScan& holders, bool pty);
// The same for the device at `path` on this machine, as seen by the process `self`.
BusyLine busy_line(const std::string& path, int self);
// The hint for a busy line in one piece: "qt74x (pid 5151) has it for a transfer: let the
// transfer finish, or end that program", or the fix alone when nobody is seen.
std::string busy_hint(const BusyLine& busy);

// What lets this user open a device that may not be opened now, in the words of the
// permissions check, short enough for a message: "join the group dialout: sudo usermod -aG
// dialout $USER, then log out and in again".
std::string access_hint(const platform::DeviceAccess& access);

// The USB adapters (vendor:product, four hex digits each) that brltty's device rules take
// for braille displays; empty when brltty is not installed or its rules are switched off.
std::vector<std::string> brltty_claims(const platform::SystemRoot& root);
bool brltty_installed(const platform::SystemRoot& root);

// The device database marks the port (its device number, "188:0") for ModemManager to
// leave alone.
bool modem_manager_told_off(const platform::SystemRoot& root, const std::string& device_number);

const char* verdict_name(Verdict v);

}  // namespace serial
