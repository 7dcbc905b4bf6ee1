// SPDX-License-Identifier: GPL-3.0-or-later
// What the reports on ports say, the same on both systems: the verdicts of the checks, and the
// programs that hold a port, named.
#include <algorithm>

#include "platform/port_checks.h"
#include "platform/port_holders.h"

namespace serial {

bool CheckReport::in_the_way() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const CheckLine& l) { return l.verdict == Verdict::problem; });
}

const char* verdict_name(Verdict v) {
    switch (v) {
        case Verdict::ok:
            return "ok";
        case Verdict::problem:
            return "problem";
        case Verdict::skipped:
            return "skipped";
    }
    return "";
}

}  // namespace serial

namespace platform {

std::string holder_list(const std::vector<PortHolder>& holders) {
    std::string s;
    for (const PortHolder& h : holders) {
        if (!s.empty()) s += ", ";
        s += (h.name.empty() ? std::string("a process") : h.name) + " (pid " +
             std::to_string(h.pid) + ")";
    }
    return s;
}

}  // namespace platform
