// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/port_holders.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

// Finds which processes have a device open or locked, by reading /proc through a SystemRoot.
// Building a ProcessTable walks every process's descriptors once and keeps the /dev/ targets;
// holders() then matches one path against that snapshot. Locks are read afresh on each holders()
// call, so they can be newer than the descriptors they are joined with by pid.
bool is_number(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a pseudo-terminal's device (/dev/pts/3: 3), or -1.
int pts_number(const std::string& device) {
    const std::string prefix = "/dev/pts/";
    if (device.compare(0, prefix.size(), prefix) != 0) return -1;
    std::string n = device.substr(prefix.size());
    // The digit test matters because atoi would turn a name such as "ptmx" into 0, a real terminal
    // number.
    return is_number(n) ? std::atoi(n.c_str()) : -1;
}

// The pseudo-terminal a descriptor of the multiplexer (/dev/ptmx) is the other side of.
int ptmx_index(const SystemRoot& root, const std::string& fdinfo) {
    std::istringstream in(root.text(fdinfo));
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 10, "tty-index:") == 0) return std::atoi(line.c_str() + 10);
    return -1;
}

// The pids of the locks on the file (device number and inode) in the table of locks:
// "1: FLOCK  ADVISORY  WRITE 4242 00:1e:3 0 EOF" (device numbers in hex).
std::vector<int> lock_pids(const SystemRoot& root, const struct stat& st) {
    std::vector<int> pids;
    std::istringstream in(root.text("/proc/locks"));
    std::string line;
    char want[64];
    // Must match the table's text exactly: major 0, minor 30, inode 3 gives "00:1e:3".
    std::snprintf(want, sizeof want, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::vector<std::string> fields;
        for (std::string w; f >> w;) fields.push_back(w);
        // A waiter's line has "->" as its second field, which shifts the pid and file one place
        // right.
        if (fields.size() < 6 || fields[1] == "->") continue;  // a waiter, not a holder
        // A lock with no owning process shows pid -1, which the digit test drops. A process with
        // several locks on the file appears more than once.
        if (fields[5] == want && is_number(fields[4])) pids.push_back(std::atoi(fields[4].c_str()));
    }
    return pids;
}

}  // namespace

ProcessTable::ProcessTable(const SystemRoot& root, int self) : root_(root), self_(self) {
    for (const std::string& e : root.entries("/proc")) {
        if (!is_number(e)) continue;
        Process p{std::atoi(e.c_str()), {}, {}};
        if (p.pid == self) continue;
        std::string fd_dir = "/proc/" + e + "/fd";
        std::vector<std::string> fds;
        // errno has to be read straight after this call, before anything else can change it.
        if (!root.entries(fd_dir, fds)) {
            // Gone since the listing, or another user's: only the second is worth telling.
            if (errno == EACCES || errno == EPERM) ++hidden_;
            continue;
        }
        for (const std::string& fd : fds) {
            std::string target = root.link(fd_dir + "/" + fd);
            if (target.compare(0, 5, "/dev/") != 0) continue;
            // Every multiplexer descriptor has this same target, so only its fdinfo tells which
            // terminal it serves.
            if (target == "/dev/ptmx")
                p.ptmx.push_back(ptmx_index(root, "/proc/" + e + "/fdinfo/" + fd));
            else
                p.open.push_back(target);
        }
        if (!p.open.empty() || !p.ptmx.empty()) processes_.push_back(std::move(p));
    }
}

HolderScan ProcessTable::holders(const std::string& path) const {
    HolderScan scan;
    scan.hidden = hidden_;
    std::string device = root_.resolve(path);
    int pts = pts_number(device);
    std::vector<int> locks;
    struct stat st {};
    // When stat fails the lock list stays empty and only open descriptors count.
    if (root_.stat(device, st)) locks = lock_pids(root_, st);
    auto has = [](const auto& list, const auto& v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    std::vector<int> pids;
    for (const Process& p : processes_)
        if (has(p.open, device)) pids.push_back(p.pid);
    // Locks can add processes whose descriptors could not be read; the check against pids also
    // removes repeats.
    for (int pid : locks)
        if (pid != self_ && !has(pids, pid)) pids.push_back(pid);
    std::sort(pids.begin(), pids.end());
    for (int pid : pids) {
        PortHolder h;
        h.pid = pid;
        h.name = root_.text("/proc/" + std::to_string(pid) + "/comm");
        h.has_lock = has(locks, pid);
        for (const Process& p : processes_) {
            if (p.pid != pid) continue;
            h.has_open = has(p.open, device);
            // Without the pts >= 0 test, a device that is no pseudo-terminal (-1) would match a
            // multiplexer whose index was not found (also -1).
            h.other_end = pts >= 0 && has(p.ptmx, pts);
        }
        scan.holders.push_back(h);
    }
    return scan;
}

HolderScan find_holders(const SystemRoot& root, const std::string& path, int self) {
    return ProcessTable(root, self).holders(path);
}

// Unlike ProcessTable, this does not leave out the calling process. Linux cuts comm to 15
// characters, so name must be given in that form.
std::vector<int> processes_named(const SystemRoot& root, const std::string& name) {
    std::vector<int> pids;
    for (const std::string& e : root.entries("/proc"))
        if (is_number(e) && root.text("/proc/" + e + "/comm") == name)
            pids.push_back(std::atoi(e.c_str()));
    return pids;
}

}  // namespace platform
