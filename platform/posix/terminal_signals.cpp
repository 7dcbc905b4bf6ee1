// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/ending_signals.h"
#include "platform/serial.h"
#include "platform/subprocess.h"

namespace platform::term_signals {

namespace {

// Every signal that would end the program on the spot ends it as SIGTERM does: the terminal
// given back and the changes saved (SIGALRM is the quit watchdog's own).
constexpr int WAKE_SIGNALS[] = {SIGWINCH, SIGCONT};
constexpr unsigned QUIT_WATCHDOG_SECONDS = 5;
constexpr int STOP_FLAGS = SA_RESTART | SA_NODEFER;

int pipe_read = -1, pipe_write = -1;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t quit = 0;
int tty_fd = -1;
termios tty_saved{};
char leave_bytes[256];
size_t leave_length = 0;
void (*volatile last_words_hook)() = nullptr;

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

void wake(char event) {
    int saved = errno;
    if (pipe_write >= 0) (void)!write(pipe_write, &event, 1);
    errno = saved;
}

void on_crash(int sig) {
    restore_now();
    end_running_commands();
    serial::give_back_now();
    raise(sig);  // the handler was reset: the signal now does what it always does
}

void on_quit(int) {
    quit = 1;
    if (armed) alarm(QUIT_WATCHDOG_SECONDS);
    wake(QUIT);
}

void on_watchdog(int) {
    restore_now();
    end_running_commands();
    serial::give_back_now();
    // The program has sat in one system call for seconds, so its data stand still: saving
    // them from here is safe enough, and losing them is worse.
    if (last_words_hook) last_words_hook();
    _exit(1);
}

void on_wake(int sig) {
    wake(sig == SIGWINCH ? RESIZED : CONTINUED);
}

// A stop asked for (kill -TSTP; the raw terminal sends no Ctrl-Z): the terminal goes back to
// the shell as it was found, the program stops, and once continued it takes the terminal again.
void on_stop(int) {
    int saved = errno;
    bool was_armed = armed;
    restore_now();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);  // the handler runs with SA_NODEFER: this stops at once
    handle(SIGTSTP, on_stop, STOP_FLAGS);
    if (was_armed) wake(GIVEN_BACK);
    errno = saved;
}

}  // namespace

int install() {
    if (pipe_read < 0) {
        int p[2];
        if (pipe(p) != 0) return -1;
        for (int fd : p) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        pipe_read = p[0];
        pipe_write = p[1];
    }
    for (int s : CRASH_SIGNALS) handle(s, on_crash, SA_RESETHAND | SA_NODEFER);
    for (int s : QUIT_SIGNALS) handle(s, on_quit, 0);
    for (int s : WAKE_SIGNALS) handle(s, on_wake, SA_RESTART);
    handle(SIGTSTP, on_stop, STOP_FLAGS);
    handle(SIGALRM, on_watchdog, 0);
    return pipe_read;
}

void uninstall() {
    for (int s : CRASH_SIGNALS) signal(s, SIG_DFL);
    for (int s : QUIT_SIGNALS) signal(s, SIG_DFL);
    for (int s : WAKE_SIGNALS) signal(s, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGALRM, SIG_DFL);
    if (pipe_read >= 0) {
        close(pipe_read);
        close(pipe_write);
        pipe_read = pipe_write = -1;
    }
}

void arm(int fd, const termios& saved, std::string_view leave) {
    armed = 0;
    tty_fd = fd;
    tty_saved = saved;
    leave_length = std::min(leave.size(), sizeof leave_bytes);
    std::memcpy(leave_bytes, leave.data(), leave_length);
    armed = 1;
}

void disarm() {
    armed = 0;
}

void restore_now() {
    if (!armed) return;
    armed = 0;
    int saved = errno;
    (void)!write(tty_fd, leave_bytes, leave_length);
    tcsetattr(tty_fd, TCSANOW, &tty_saved);
    errno = saved;
}

bool quit_requested() {
    return quit != 0;
}

void cancel_quit_watchdog() {
    alarm(0);
}

void set_last_words(void (*last_words)()) {
    last_words_hook = last_words;
}

}  // namespace platform::term_signals
