// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/ending_signals.h"

namespace platform {

namespace {

void (*words)() = nullptr;

void ended(int sig) {
    if (words) words();
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

int process_id() {
    return static_cast<int>(getpid());
}

bool is_terminal(Stream stream) {
    int fd = stream == Stream::input    ? STDIN_FILENO
             : stream == Stream::output ? STDOUT_FILENO
                                        : STDERR_FILENO;
    return isatty(fd) == 1;
}

void binary_standard_streams() {}  // Unix streams carry bytes as they are

void on_end_from_outside(void (*last_words)()) {
    words = last_words;
    struct sigaction sa {};
    sa.sa_handler = ended;
    sigemptyset(&sa.sa_mask);
    // Every signal whose default ends the program: a pipe closed under standard error
    // (2>&1 | head), a time limit, a user's signal or a crash.
    for (int sig : QUIT_SIGNALS) sigaction(sig, &sa, nullptr);
    for (int sig : CRASH_SIGNALS) sigaction(sig, &sa, nullptr);
    sigaction(SIGALRM, &sa, nullptr);
}

void write_error_now(const char* text) {
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

}  // namespace platform
