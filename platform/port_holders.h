// SPDX-License-Identifier: GPL-3.0-or-later
// Which processes have a device open, or hold the lock on it, from the process table (/proc):
// the descriptors of every process this user may look at, and the table of file locks, which
// names the process of every lock whoever it belongs to.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/system_root.h"

namespace platform {

struct PortHolder {
    int pid = 0;
    std::string name;        // the process's command name
    bool has_open = false;   // one of its descriptors is the device
    bool has_lock = false;   // it holds a lock (flock) on the device
    bool other_end = false;  // a pseudo-terminal's: it also holds the line's other side

    // One of this system's own programs (qtedit, qt74x, qt34x): they lock the line, and put it
    // in exclusive mode, only for the time of a transfer.
    bool ours() const { return name == "qtedit" || name == "qt74x" || name == "qt34x"; }
    // An editor between its transfers: it keeps the line open, so that DTR and RTS stay up
    // (a cable powered from them stays on), but reads nothing and leaves the line to others.
    bool idle_editor() const {
        return has_open && !has_lock && (name == "qt74x" || name == "qt34x");
    }
    // The program at the other end of a simulated line is the line itself, unless it has
    // taken the lock too; an editor between its transfers takes nothing from anybody.
    bool in_the_way() const { return (!other_end || has_lock) && !idle_editor(); }
};

struct HolderScan {
    std::vector<PortHolder> holders;  // by pid
    int hidden = 0;                   // processes whose descriptors this user may not look at
};

// What every process has open, read once; then asked about one device after another.
class ProcessTable {
public:
    // Leaves out the process `self` (the one asking).
    ProcessTable(const SystemRoot& root, int self);
    // The holders of the device at `path` (any name for it: a link, a by-id name).
    HolderScan holders(const std::string& path) const;

private:
    struct Process {
        int pid;
        std::vector<std::string> open;  // what its descriptors lead to
        std::vector<int> ptmx;          // the pseudo-terminals whose other side it holds
    };
    const SystemRoot& root_;
    int self_;
    std::vector<Process> processes_;
    int hidden_ = 0;
};

HolderScan find_holders(const SystemRoot& root, const std::string& path, int self);

// The processes whose command name is `name` (brltty, ModemManager ...).
std::vector<int> processes_named(const SystemRoot& root, const std::string& name);

// "minicom (pid 4242)", "cat (pid 17), minicom (pid 4242)".
std::string holder_list(const std::vector<PortHolder>& holders);

}  // namespace platform
