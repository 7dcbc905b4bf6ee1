// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/port_checks.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/port_holders.h"
#include "platform/serial.h"
#include "platform/serial_ports.h"

namespace serial {

namespace {

using platform::SystemRoot;

// brltty_claims reads all of these and pools what it finds. Where /lib is a link to /usr/lib the
// same files turn up twice, so it has to remove duplicates.
const char* const RULE_DIRS[] = {"/usr/lib/udev/rules.d", "/lib/udev/rules.d", "/etc/udev/rules.d"};
const char* const BRLTTY_PROGRAMS[] = {"/usr/bin/brltty", "/bin/brltty", "/usr/sbin/brltty",
                                       "/sbin/brltty", "/usr/local/bin/brltty"};

// Searched by unit_exists only; masks and enabling links are looked for under /etc alone.
const char* const UNIT_DIRS[] = {"/usr/lib/systemd/system", "/lib/systemd/system",
                                 "/etc/systemd/system"};

// The USB serial adapters that brltty takes for braille displays where no device rules of its
// own say which (Debian's brltty, started at boot): the chips that braille displays are built
// on, CH341, PL2303, CP210x and FTDI.
const char* const BRLTTY_BUILT_IN_CLAIMS[] = {"0403:6001", "067b:2303", "10c4:ea60", "1a86:7523"};

// Four lower-case hex digits: "403" is "0403".
std::string hex4(const std::string& s) {
    // Callers test is_hex first, because strtoul gives 0 for text that is no number and the result
    // would look like a real id, "0000". The mask keeps the output to four digits, and %lx makes
    // "1A86" into "1a86", so ids can be compared as strings.
    unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04lx", v & 0xFFFF);
    return buf;
}

// Turns away empty values and patterns such as "*" or "1a8?", which name no single adapter. The
// cast matters: isxdigit is undefined for a negative char.
bool is_hex(const std::string& s) {
    return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The quoted value after `key` in a rule line (KEY=="value"), or "".
std::string rule_value(const std::string& line, const std::string& key, size_t from = 0) {
    // The operator is part of the search, so an assignment (KEY="value") or a mismatch
    // (KEY!="value") is not taken for a match. The 3 added below skips the two equal signs and the
    // opening quote.
    size_t k = line.find(key + "==\"", from);
    if (k == std::string::npos) return {};
    size_t start = k + key.size() + 3;
    size_t end = line.find('"', start);
    return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

// The USB adapters a rule line matches: ENV{PRODUCT}=="1a86/7523/*", or ATTRS{idVendor}==
// with ATTRS{idProduct}== on the same line.
void rule_ids(const std::string& line, std::vector<std::string>& ids) {
    std::string product = rule_value(line, "ENV{PRODUCT}");
    if (!product.empty()) {
        size_t a = product.find('/');
        size_t b = a == std::string::npos ? a : product.find('/', a + 1);
        if (b != std::string::npos) {
            std::string v = product.substr(0, a), p = product.substr(a + 1, b - a - 1);
            if (is_hex(v) && is_hex(p)) ids.push_back(hex4(v) + ":" + hex4(p));
        }
        // A line with a PRODUCT match is settled by it, even if that gave no id; the ATTRS pair is
        // not tried as well.
        return;
    }
    std::string v = rule_value(line, "ATTRS{idVendor}"), p = rule_value(line, "ATTRS{idProduct}");
    // Both halves must be on this line. A missing key comes back as "" from rule_value, which
    // is_hex refuses.
    if (is_hex(v) && is_hex(p)) ids.push_back(hex4(v) + ":" + hex4(p));
}

// The name alone is enough for /dev/pts/; the major number also finds a pseudo-terminal reached
// under another name. The file type is tested first, since st_rdev means something only for device
// files.
bool is_pseudo_terminal(const std::string& device, const struct stat& st) {
    // Unix 98 pseudo-terminals have the major numbers 136 to 143.
    return device.compare(0, 9, "/dev/pts/") == 0 ||
           (S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143);
}

// Character devices never get here: check_device, the only caller, words that case itself.
const char* kind_of(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return "a plain file";
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISBLK(st.st_mode)) return "a block device";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a device";
}

// Each pid gets a space in front, so the result can follow "kill" directly: pids 812 and 901 give
// "kill 812 901".
std::string pids_of(const std::vector<platform::PortHolder>& holders) {
    std::string s;
    for (const platform::PortHolder& h : holders) s += " " + std::to_string(h.pid);
    return s;
}

// How brltty runs here, as a packager lays it out: its udev unit and rules (Ubuntu's, Fedora's)
// or only its service, started at boot (Debian's).
struct Brltty {
    // While this is false the other fields keep their defaults, as brltty_here returns before
    // filling them.
    bool installed = false;
    bool running = false;
    bool at_boot = false;             // brltty.service is enabled
    // Decides which way of switching it off brltty_fix offers: masking this unit, or disabling the
    // service.
    bool udev_unit = false;           // brltty-udev.service is there, and not masked
    std::vector<std::string> claims;  // the adapters it takes
    // Being installed is not enough: it must run, start at boot or have device rules that claim
    // adapters.
    bool active() const { return running || at_boot || !claims.empty(); }
};

bool unit_masked(const SystemRoot& root, const std::string& unit) {
    std::string mask = "/etc/systemd/system/" + unit, content;
    // A unit is masked by a link to /dev/null or by an empty file of its name. A failed read does
    // not count as empty, so a unit with no file in /etc is not masked.
    return root.link(mask) == "/dev/null" || (root.read(mask, content) && content.empty());
}

bool unit_exists(const SystemRoot& root, const std::string& unit) {
    return std::any_of(std::begin(UNIT_DIRS), std::end(UNIT_DIRS),
                       [&](const char* dir) { return root.exists(std::string(dir) + "/" + unit); });
}

// Enabled: a link to it in one of the targets' .wants directories.
bool unit_enabled(const SystemRoot& root, const std::string& unit) {
    // The mask wins over enabling links, which may still be there, so it is tested first.
    if (unit_masked(root, unit)) return false;
    // lstat looks at the link itself, so the link counts even if its target cannot be reached. An
    // example is multi-user.target.wants/brltty.service.
    struct stat st {};
    for (const std::string& e : root.entries("/etc/systemd/system"))
        if (e.size() > 6 && e.compare(e.size() - 6, 6, ".wants") == 0 &&
            root.lstat("/etc/systemd/system/" + e + "/" + unit, st))
            return true;
    return false;
}

// Gathers the state in an order that matters: the claims are filled in last because the built-in
// list applies only when no rules name an adapter and the program runs or starts at boot.
// Installed with neither rules nor service, it ends up with no claims and is not active.
Brltty brltty_here(const SystemRoot& root) {
    Brltty b;
    b.installed = brltty_installed(root);
    if (!b.installed) return b;
    b.running = !processes_named(root, "brltty").empty();
    b.at_boot = unit_enabled(root, "brltty.service");
    b.udev_unit =
        unit_exists(root, "brltty-udev.service") && !unit_masked(root, "brltty-udev.service");
    b.claims = brltty_claims(root);
    if (b.claims.empty() && (b.running || b.at_boot))
        b.claims.assign(std::begin(BRLTTY_BUILT_IN_CLAIMS), std::end(BRLTTY_BUILT_IN_CLAIMS));
    return b;
}

// Expects an active() state. The last sentence is right only because, with running and at_boot
// both false, active() must have come from the claims.
std::string brltty_state(const Brltty& b) {
    if (b.running) return "installed and running";
    if (b.at_boot) return "installed and started at boot (brltty.service)";
    return "installed, its device rules on";
}

// The way to stop it that fits how it runs.
std::string brltty_fix(const Brltty& b) {
    std::string off = b.udev_unit ? "switch its device rules off (sudo systemctl mask "
                                    "brltty-udev.service)"
                                  : "stop it and keep it from starting at boot (sudo systemctl "
                                    "disable --now brltty)";
    return "remove brltty if no braille display is used (sudo apt remove brltty), or " + off +
           ", then plug the adapter in again";
}

// One check of one port, used once. run() gathers the facts into the members, then the checks read
// them and each adds one line to report_. They share state in order: check_lock opens port_ and
// sets opened_ and named_, which later checks depend on. The object keeps references to root and
// user, so both must outlive it.
class Walk {
public:
    Walk(const std::string& path, int baud, const SystemRoot& root,
         const platform::UserIdentity& user, int self)
        : path_(path), baud_(baud), root_(root), user_(user), processes_(root, self) {}

    CheckReport run();

private:
    // Returns nothing, so a check can end with "return line(...)" and leave after adding its
    // single line. An empty fix means there is no advice to give.
    void line(const char* check, Verdict v, std::string finding, std::string fix = {}) {
        report_.lines.push_back({check, v, std::move(finding), std::move(fix)});
    }
    // For a check whose precondition failed: the report still has a line for it, with the reason
    // in place of a result.
    void skip(const char* check, const std::string& why) { line(check, Verdict::skipped, why); }

    void check_path();
    void check_device();
    void check_permissions();
    void check_lock();
    void check_other_programs();
    void check_brltty();
    void check_modem_manager();
    void check_modem_lines();
    void check_low_latency();

    std::string path_;
    int baud_;
    const SystemRoot& root_;
    const platform::UserIdentity& user_;
    // Built from root and self.
    platform::ProcessTable processes_;
    CheckReport report_;

    std::string device_;  // the path with every link followed
    struct stat st_ {};
    bool exists_ = false;
    bool pty_ = false;
    bool serial_ = false;  // the kernel lists it as a serial port
    // Filled by describe_port, and read only where serial_ is true.
    PortInfo info_;
    bool usable_ = false;  // a serial port or a pseudo-terminal: worth opening
    // Stays at its defaults when the path does not exist, so checks test exists_ before they read
    // it; the same goes for holders_.
    platform::DeviceAccess access_;
    platform::HolderScan holders_;
    Port port_;
    // True only after check_lock opened port_; the modem line and latency checks skip without it.
    bool opened_ = false;
    std::vector<int> named_;  // the programs the lock check named
};

// Collects everything first, then runs the checks in the order the report shows them. The holders
// are scanned before check_lock opens the port, so the scan shows the state from before this
// program touched it. The port stays open through the modem line and latency checks and is closed
// only after the last one.
CheckReport Walk::run() {
    device_ = root_.resolve(path_);
    exists_ = root_.stat(path_, st_);
    if (exists_) {
        serial_ = describe_port(root_, path_, info_);
        // The kernel's list of serial ports comes first; only a path it does not list can be a
        // pseudo-terminal, so the two flags are never both set.
        pty_ = !serial_ && is_pseudo_terminal(device_, st_);
        // A listed serial port must also be a character device. A plain file under the port's name
        // leaves usable_ false, and the lock check will not try to open it.
        usable_ = pty_ || (serial_ && S_ISCHR(st_.st_mode));
        access_ = platform::device_access(root_, path_, user_);
        holders_ = processes_.holders(path_);
    }
    check_path();
    check_device();
    check_permissions();
    check_lock();
    check_other_programs();
    check_brltty();
    check_modem_manager();
    check_modem_lines();
    check_low_latency();
    port_.close();
    return report_;
}

void Walk::check_path() {
    // Mentions the target only when following links changed the path. normal_path is applied first
    // so that a mere difference in spelling does not pass for a link.
    std::string led =
        device_ != platform::normal_path(path_) ? " (it leads to " + device_ + ")" : std::string();
    if (exists_) {
        line("path", Verdict::ok, path_ + " exists" + led);
        return;
    }
    std::string there;
    // The path does not exist, so look at what the system does have. A port whose device is this
    // very path means only the device file is missing; otherwise the ports found are listed as the
    // advice, such as "/dev/ttyS0, /dev/ttyUSB0 (USB Serial)".
    for (const PortInfo& p : list_ports(root_, user_, -1)) {
        std::string what = p.usb ? p.adapter.product : std::string();
        if (p.device == device_)  // the kernel has the port, /dev has no name for it
            return line("path", Verdict::problem,
                        path_ + " does not exist, though the system has the port" +
                            (what.empty() ? std::string() : " (" + what + ")"),
                        "its device file was not made: plug the adapter in again, or make it "
                        "anew with sudo udevadm trigger");
        if (!there.empty()) there += ", ";
        there += p.device;
        if (!what.empty()) there += " (" + what + ")";
    }
    line("path", Verdict::problem, path_ + " does not exist" + led,
         there.empty() ? "no serial port is there: plug the adapter in (dmesg tells what the "
                         "system made of it)"
                       : "the serial ports here: " + there);
}

// The cases go from usable to not: a pseudo-terminal, a real serial device, a serial port's name
// on something that is no device, and last anything else. The third needs its own advice, because
// the stray file must be removed before the adapter's device can have the name again.
void Walk::check_device() {
    if (!exists_) return skip("device", "there is no device");
    if (pty_)
        return line("device", Verdict::ok,
                    device_ + " is a pseudo-terminal: a simulated line such as radiosim's");
    if (serial_ && S_ISCHR(st_.st_mode))
        return line("device", Verdict::ok,
                    "serial port " + info_.name + ": " + port_summary(info_));
    if (serial_)
        return line("device", Verdict::problem,
                    device_ + " is " + kind_of(st_) +
                        ", not the device: something wrote to the name while the port was away",
                    "sudo rm " + device_ + ", then plug the adapter in again");
    // kind_of has no words for a character device, so that case is handled here before it is
    // called.
    std::string what = S_ISCHR(st_.st_mode) ? std::string("a device, but not a serial port")
                                            : std::string(kind_of(st_)) + ", not a serial port";
    line("device", Verdict::problem, device_ + " is " + what,
         "name the serial port (qtedit ports lists them)");
}

// The order of the cases picks the advice. can_open ends it at once; a pseudo-terminal comes next,
// since group advice is no help for a line another user's program made. The group cases follow,
// then root only, and last a plain refusal.
void Walk::check_permissions() {
    const char* c = "permissions";
    if (!exists_) return skip(c, "there is no device");
    if (!usable_) return skip(c, "not a serial port");
    std::string how = access_.mode + " " + access_.owner + " " + access_.group;
    if (access_.can_open) return line(c, Verdict::ok, "you may read and write it (" + how + ")");
    if (pty_)  // made by the program at its other end, for the user who started it
        return line(c, Verdict::problem,
                    "the simulated line is " + access_.owner + "'s (" + how + ")",
                    "start the simulated radio as yourself");
    const std::string& g = access_.group_that_could;
    // Tested before the general group case: the user is already a member, so usermod would change
    // nothing and only a new login helps.
    if (access_.group_not_in_this_login)
        return line(c, Verdict::problem,
                    "only the group " + g + " may open it (" + how +
                        "); you are in it from your next login on",
                    "log out and in again (or start a shell in the group: newgrp " + g + ")");
    if (!g.empty())
        return line(c, Verdict::problem,
                    "only the group " + g + " may open it (" + how + "), and you are not in it",
                    "sudo usermod -aG " + g + " $USER, then log out and in again");
    if (access_.only_root)
        return line(c, Verdict::problem, "only root may open it (" + how + ")",
                    "give it a group: echo 'KERNEL==\"" + platform::base_name(device_) +
                        "\", GROUP=\"dialout\", MODE=\"0660\"' | sudo tee -a "
                        "/etc/udev/rules.d/70-serial-port.rules, then sudo udevadm trigger, and "
                        "join dialout (sudo usermod -aG dialout $USER)");
    line(c, Verdict::problem, "you may not read and write it (" + how + ")",
         "ask whoever looks after the machine for access to " + device_);
}

// Really opens the port, since only that tells whether it can be had, and leaves it open for the
// later checks. On failure the error number picks the finding: EBUSY is someone else's hold,
// ENXIO, ENODEV and EIO mean the device is not answering, and other errors are reported by their
// text without advice.
void Walk::check_lock() {
    const char* c = "lock";
    if (!exists_) return skip(c, "there is no device");
    if (!usable_) return skip(c, "not a serial port");
    if (!access_.can_open) return skip(c, "it cannot be opened (see permissions)");
    // device_ is a path inside root_, so host() has to translate it to the path that this process
    // can open.
    opened_ = port_.open(root_.host(device_), baud_);
    if (opened_) return line(c, Verdict::ok, "free: the port opened for this program alone");
    int err = port_.open_errno();
    if (err == EBUSY) {
        BusyLine busy = busy_line(holders_, pty_);
        // Remembered so that check_other_programs does not report the same programs a second time.
        named_ = busy.named;
        return line(c, Verdict::problem,
                    busy.who.empty() ? "taken, though no program that you may see has it open"
                                     : "taken: " + busy.who,
                    busy.fix);
    }
    if (err == ENXIO || err == ENODEV || err == EIO)
        return line(c, Verdict::problem,
                    "the device does not answer: " + std::string(std::strerror(err)),
                    "plug the adapter in again");
    line(c, Verdict::problem, "it cannot be opened: " + std::string(std::strerror(err)));
}

// Needs no right to open the port, so unlike the lock check it still runs when permissions are
// refused. It sorts the holders into those that block the port, idle editors, and the line's other
// end; only the first group makes a problem.
void Walk::check_other_programs() {
    const char* c = "other programs";
    if (!exists_) return skip(c, "there is no device");
    if (!usable_) return skip(c, "not a serial port");  // /dev/tty, /dev/null: open everywhere
    auto named = [this](const platform::PortHolder& h) {
        return std::find(named_.begin(), named_.end(), h.pid) != named_.end();
    };
    std::vector<platform::PortHolder> open, idle, far;
    for (const platform::PortHolder& h : holders_.holders) {
        // The order of the tests decides: an idle editor goes to its own list whatever else holds
        // for it. A holder that is in the way but was named by the lock check, or does not have
        // the port open, goes to no list.
        if (h.idle_editor())
            idle.push_back(h);
        else if (!h.in_the_way())
            far.push_back(h);
        else if (h.has_open && !named(h))  // each program is counted once
            open.push_back(h);
    }
    if (!open.empty()) {
        bool mm = std::any_of(open.begin(), open.end(),
                              [](const auto& h) { return h.name == "ModemManager"; });
        // Blocking programs end the check here, so idle editors and the far end are mentioned only
        // when nothing new is in the way.
        return line(
            c, Verdict::problem,
            platform::holder_list(open) + (open.size() == 1 ? " has" : " have") + " it open",
            mm ? "see ModemManager below" : "end it (kill" + pids_of(open) + ")");
    }
    std::string finding = "no other program has it open";
    // If the lock check named pid 812 and nobody else is in the way, the result is ok here: the
    // problem already has its line above.
    if (!named_.empty()) finding = "no program but the one above has it open";
    if (!idle.empty())
        finding += "; " + platform::holder_list(idle) + (idle.size() == 1 ? " keeps" : " keep") +
                   " it open between transfers, which leaves it to others";
    if (!far.empty()) finding += "; " + platform::holder_list(far) + " is the line's other end";
    // Programs that could not be looked at may have the port open, so the finding says how many
    // there are instead of claiming that nobody does.
    if (holders_.hidden > 0)
        finding += " (the programs of other users, " + std::to_string(holders_.hidden) +
                   " processes, can only be looked at as root)";
    line(c, Verdict::ok, finding);
}

// For a USB port the answer depends on its ids: "1a86:7523" is a problem only if that string is
// among the claims. For a missing path there are no ids to compare, so an active brltty is itself
// reported as a possible reason why no port appeared.
void Walk::check_brltty() {
    const char* c = "brltty";
    Brltty b = brltty_here(root_);
    if (!b.installed) return line(c, Verdict::ok, "not installed");
    if (!b.active()) return line(c, Verdict::ok, "installed, but not running");
    // From here b is active, which brltty_state relies on. It also has at least one claim, because
    // a running or enabled brltty without rules was given the built-in list.
    std::string state = brltty_state(b);
    if (serial_ && info_.usb) {
        std::string id = info_.adapter.vendor_id + ":" + info_.adapter.product_id;
        // An exact string comparison: the claims went through hex4 or are written in that form,
        // four lower-case digits on each side of the colon.
        if (std::find(b.claims.begin(), b.claims.end(), id) != b.claims.end())
            return line(
                c, Verdict::problem,
                state + ": it takes USB adapters " + id + " like this one for a braille display",
                brltty_fix(b));
    }
    if (!exists_)
        return line(c, Verdict::problem,
                    state + ": it takes " + std::to_string(b.claims.size()) +
                        " kinds of USB serial adapter (CH341, PL2303, CP210x, FTDI among them) "
                        "for braille displays, and an adapter it takes gets no port",
                    brltty_fix(b));
    line(c, Verdict::ok, state + ", but leaves this port alone");
}

// A problem only for a USB serial port that no udev property excludes. With no device there is
// nothing to look up, so the probing is mentioned with an ok verdict.
void Walk::check_modem_manager() {
    const char* c = "ModemManager";
    std::vector<int> pids = processes_named(root_, "ModemManager");
    if (pids.empty()) return line(c, Verdict::ok, "not running");
    std::string running = "running (pid " + std::to_string(pids[0]) + ")";
    if (!exists_)
        return line(c, Verdict::ok,
                    running + ": a new USB adapter may be busy for a while as it is probed");
    if (serial_ && info_.usb && !modem_manager_told_off(root_, info_.device_number)) {
        // The same two ids that identify the adapter go into the rule, so it covers adapters of
        // this kind and no others. The rule is put in single quotes for echo, which keeps its
        // double quotes intact in the shell.
        std::string rule = "ATTRS{idVendor}==\"" + info_.adapter.vendor_id +
                           "\", ATTRS{idProduct}==\"" + info_.adapter.product_id +
                           "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
        return line(c, Verdict::problem,
                    running +
                        ": it probes USB serial ports like this one, sending modem "
                        "commands and holding the port while it does",
                    "tell it to leave the adapter alone: echo '" + rule +
                        "' | sudo tee -a /etc/udev/rules.d/70-qtedit-modemmanager.rules, then "
                        "sudo udevadm control --reload and plug the adapter in again; or stop "
                        "it: sudo systemctl disable --now ModemManager");
    }
    line(c, Verdict::ok, running + ", but leaves this port alone");
}

// A device without modem lines passes. Otherwise dsr() has three outcomes: 1 is present, negative
// means the query failed, and 0, which falls through to the end, means the line is down.
void Walk::check_modem_lines() {
    const char* c = "modem lines";
    if (!opened_) return skip(c, "the port is not open");
    if (!port_.has_modem_lines())
        return line(c, Verdict::ok, "the device has none, which counts as DSR present");
    int dsr = port_.dsr();
    if (dsr == 1) return line(c, Verdict::ok, "DSR present (DTR and RTS raised)");
    if (dsr < 0)
        return line(c, Verdict::problem, "the device went away", "plug the adapter in again");
    line(c, Verdict::problem,
         "DSR missing (DTR and RTS raised): the radio is off or not connected, or the cable "
         "does not carry DSR",
         "connect the cable to the radio and turn it on; a cable without DSR does not work "
         "for transfers");
}

// Never a problem: without low latency transfers are slower but work, so both answers are ok and
// only the wording differs.
void Walk::check_low_latency() {
    const char* c = "low latency";
    if (!opened_) return skip(c, "the port is not open");
    if (pty_) return line(c, Verdict::ok, "not needed on a pseudo-terminal");
    if (port_.low_latency()) return line(c, Verdict::ok, "on");
    line(c, Verdict::ok,
         "not available with this driver: a received byte may come up to 16 ms late, and "
         "transfers take longer but work");
}

}  // namespace

// Explains a busy port from a finished scan. Programs with a lock are the answer if there are any;
// only without them are those named that merely have the port open and are in the way. If neither
// exists, who stays empty and fix alone carries the guess, which depends on pty. A fix is set in
// every case.
BusyLine busy_line(const platform::HolderScan& holders, bool pty) {
    BusyLine busy;
    std::vector<platform::PortHolder> lockers, others;
    for (const platform::PortHolder& h : holders.holders) {
        // The lock is tested first, so a program that both locks the port and has it open is
        // listed once.
        if (h.has_lock)
            lockers.push_back(h);
        else if (h.in_the_way() && h.has_open)
            others.push_back(h);  // it may have put the line in exclusive mode
    }
    const std::vector<platform::PortHolder>& who = lockers.empty() ? others : lockers;
    // Filled from the same list that is worded below, so the pids in named match the programs in
    // who.
    for (const platform::PortHolder& h : who) busy.named.push_back(h.pid);
    // The milder wording needs every locker to be one of this system's programs. With one of ours
    // and one foreign, ours is false, and the text says "have it locked" with both pids after
    // kill.
    if (!lockers.empty()) {
        // This system's programs lock the line for a transfer only.
        bool ours = std::all_of(lockers.begin(), lockers.end(),
                                [](const platform::PortHolder& h) { return h.ours(); });
        busy.who = platform::holder_list(lockers) + (lockers.size() == 1 ? " has" : " have") +
                   (ours ? " it for a transfer" : " it locked");
        busy.fix = ours ? "let the transfer finish, or end that program"
                        : "end that program (kill" + pids_of(lockers) + ")";
    } else if (!others.empty()) {
        busy.who = platform::holder_list(others) + (others.size() == 1 ? " has" : " have") +
                   " it open for itself";
        busy.fix = "end that program (kill" + pids_of(others) + ")";
    } else if (pty) {
        busy.fix =
            "a program killed while it had the line left it reserved: start the simulated radio "
            "again";
    } else {
        busy.fix =
            "another user's program may have it (qtedit check as root names it), or one killed "
            "while it had it left it reserved: plug the adapter in again";
    }
    return busy;
}

// For callers without a scan of their own: looks at the running system and passes the result to
// the overload above. If stat fails, pty is false and st is not looked at.
BusyLine busy_line(const std::string& path, int self) {
    SystemRoot here;
    struct stat st {};
    bool pty = here.stat(path, st) && is_pseudo_terminal(here.resolve(path), st);
    return busy_line(platform::find_holders(here, path, self), pty);
}

// Joins the two parts into one line. Without a known program the fix stands alone, so the text
// never begins with a stray colon.
std::string busy_hint(const BusyLine& busy) {
    return busy.who.empty() ? busy.fix : busy.who + ": " + busy.fix;
}

// The short form of the advice in check_permissions, with the cases in the same order: membership
// that waits for a login first, then a group to join, then root only. The last line serves when
// none of these is known.
std::string access_hint(const platform::DeviceAccess& a) {
    const std::string& g = a.group_that_could;
    if (a.group_not_in_this_login)
        return "you are in the group " + g + " from your next login on: log out and in again";
    if (!g.empty())
        return "join the group " + g + ": sudo usermod -aG " + g +
               " $USER, then log out and in again";
    if (a.only_root)
        return "only root may open it: qtedit check gives the udev rule that gives it a group";
    return "join the group that owns the port, often dialout";
}

// Judged by the program file alone, so rules left behind by a removed package do not count.
bool brltty_installed(const SystemRoot& root) {
    return std::any_of(std::begin(BRLTTY_PROGRAMS), std::end(BRLTTY_PROGRAMS),
                       [&](const char* p) { return root.exists(p); });
}

// Reads the rules files with "brltty" in their names and gives the ids they match, sorted and
// without duplicates. An empty result means no rule names an adapter; brltty_here then decides
// whether the built-in list applies.
std::vector<std::string> brltty_claims(const SystemRoot& root) {
    std::vector<std::string> ids;
    if (!brltty_installed(root)) return ids;
    for (const char* dir : RULE_DIRS) {
        for (const std::string& name : root.entries(dir)) {
            if (name.find("brltty") == std::string::npos) continue;
            // A file of the same name in /etc switched off (empty, or a link to /dev/null)
            // switches the packaged one off.
            std::string mask = std::string("/etc/udev/rules.d/") + name;
            std::string masked_content;
            if (root.link(mask) == "/dev/null" ||
                (root.read(mask, masked_content) && masked_content.empty()))
                continue;
            std::string content;
            root.read(std::string(dir) + "/" + name, content);
            std::istringstream in(content);
            // Only a # in the first column marks a comment here; other lines go to rule_ids, which
            // adds nothing if it finds no ids. Each line is taken by itself, so ids split over
            // continued lines are not joined.
            for (std::string l; std::getline(in, l);)
                if (l.find('#') != 0) rule_ids(l, ids);
        }
    }
    // unique removes only neighbours that are equal, so the sort has to come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Reads the properties udev stored for the device instead of the rules files, so it sees what was
// actually applied. For device number 188:0 the file is /run/udev/data/c188:0. One of the three
// properties with value 1 is enough; an empty number or no matching line gives false.
bool modem_manager_told_off(const SystemRoot& root, const std::string& device_number) {
    if (device_number.empty()) return false;
    std::istringstream in(root.text("/run/udev/data/c" + device_number));
    for (std::string l; std::getline(in, l);)
        if (l == "E:ID_MM_DEVICE_IGNORE=1" || l == "E:ID_MM_PORT_IGNORE=1" ||
            l == "E:ID_MM_TTY_BLACKLIST=1")
            return true;
    return false;
}

CheckReport check_port(const std::string& path, int baud, const SystemRoot& root,
                       const platform::UserIdentity& user, int self) {
    // The Walk lives only for this expression, so the references to root and user that it keeps
    // stay valid while it runs.
    return Walk(path, baud, root, user, self).run();
}

}  // namespace serial
