// SPDX-License-Identifier: GPL-3.0-or-later
// A signal ignored for as long as the object lives, and given back its old handling after.
#pragma once

#include <csignal>

namespace platform {

class SignalIgnored {
public:
    explicit SignalIgnored(int sig) : sig_(sig) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(sig_, &ignore, &old_);
    }
    ~SignalIgnored() { sigaction(sig_, &old_, nullptr); }
    SignalIgnored(const SignalIgnored&) = delete;
    SignalIgnored& operator=(const SignalIgnored&) = delete;

private:
    int sig_;
    struct sigaction old_ {};
};

}  // namespace platform
