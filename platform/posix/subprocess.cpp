// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/ms_left.h"
#include "platform/signal_ignored.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long an ended command may take to go before what is left of its group is killed.
constexpr int GRACE_MS = 300;
// Without a descriptor that tells when the child ends, it is looked at this often.
constexpr int CHILD_LOOK_MS = 50;
constexpr size_t ERRORS_KEPT = 1024;
constexpr size_t OUTPUT_KEPT = 64 * 1024;

// The groups of the commands running now, for the end of the program: a fixed table of plain
// words, so that a signal handler can read it.
constexpr int MAX_GROUPS = 8;
volatile sig_atomic_t running_groups[MAX_GROUPS];

void remember(pid_t group) {
    static bool at_exit = std::atexit(end_running_commands) == 0;
    (void)at_exit;
    for (auto& g : running_groups)
        if (g == 0) {
            g = group;
            return;
        }
}

void forget(pid_t group) {
    for (auto& g : running_groups)
        if (g == group) g = 0;
}

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// True once the child has ended; it is not reaped, so that its process id, and with it the
// id of its group, cannot go to another process before the group is ended.
bool has_ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// The whole group: asked to end, then killed with what is left of it.
void end_group(pid_t pid, int pidfd) {
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);  // not in a group of its own yet, if it has only just been started
    auto until = Clock::now() + std::chrono::milliseconds(GRACE_MS);
    while (!has_ended(pid) && ms_left(until) > 0) {
        pollfd p{pidfd, POLLIN, 0};
        poll(&p, pidfd >= 0 ? 1 : 0, pidfd >= 0 ? ms_left(until) : 10);
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
}

void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Every descriptor but `keep`.
void close_all_but(int keep) {
#ifdef SYS_close_range
    if (keep > 0 && syscall(SYS_close_range, 0u, static_cast<unsigned>(keep - 1), 0u) == 0 &&
        syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0)
        return;
#endif
    long most = sysconf(_SC_OPEN_MAX);
    if (most < 0 || most > 65536) most = 65536;
    for (int fd = 0; fd < most; ++fd)
        if (fd != keep) close(fd);
}

// The watcher of a command's group: a small process in the group, which holds the read end of
// a pipe whose write end only the program has. However the program ends (SIGKILL and a crash
// included) the system closes that end; the watcher then reads the end of the pipe and ends
// the whole group, itself with it. It is no child of the command (which might wait for every
// child it has): the process that starts it ends at once. Only what is safe after a fork.
void start_group_watcher(int watch) {
    pid_t starter = fork();
    if (starter != 0) {
        if (starter > 0)
            while (waitpid(starter, nullptr, 0) < 0 && errno == EINTR) {
            }
        return;
    }
    if (fork() == 0) {
        close_all_but(watch);
        // Only the end of the program ends it: not the group's SIGTERM, which the program
        // follows with SIGKILL itself.
        for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2})
            signal(sig, SIG_IGN);
        for (char c;;) {
            ssize_t n = read(watch, &c, 1);
            if (n == 0) kill(0, SIGKILL);  // the program has ended
            if (n == 0 || (n < 0 && errno != EINTR)) break;
        }
    }
    _exit(0);
}

// Reads what is there without waiting; closes the descriptor at its end.
void read_some(int& fd, std::string& into, size_t keep) {
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) {
            close_fd(fd);
            return;
        }
        into.append(buf, static_cast<size_t>(n));
        if (into.size() > keep) into.erase(0, into.size() - keep);
    }
}

[[noreturn]] void exec_child(const CommandRun& run, pid_t parent, int in, int out, int err,
                             int watch) {
    setsid();  // a group of its own, and no terminal: what it says would land on our screen
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // the command itself, should the program be killed now
    if (getppid() != parent) _exit(127);
#else
    (void)parent;
#endif
    if (watch >= 0) start_group_watcher(watch);
    for (const std::string& s : run.settings) putenv(const_cast<char*>(s.c_str()));
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!run.dir.empty() && chdir(run.dir.c_str()) != 0) {
        // the directory is gone: the command runs where the program is
    }
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);  // dup2 gives 0-2 their own
    dup2(in, 0);
    dup2(out >= 0 ? out : null, 1);
    dup2(err >= 0 ? err : null, 2);
    std::vector<char*> args;
    for (const std::string& a : run.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

}  // namespace

bool wait_without_keys(pollfd* fds, size_t count, int timeout_ms) {
    if (poll(fds, count, timeout_ms) < 0 && errno != EINTR)
        poll(nullptr, 0, timeout_ms < 0 ? CHILD_LOOK_MS : timeout_ms);  // never spin
    return true;
}

CommandResult run_command(const CommandRun& run, const CommandWaiter& wait) {
    CommandResult result;
    if (run.argv.empty()) return result;
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1}, watch[2] = {-1, -1};
    auto close_all = [&] {
        for (int* p : {in, out, err, watch}) {
            close_fd(p[0]);
            close_fd(p[1]);
        }
    };
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        (run.keep_output && pipe2(out, O_CLOEXEC) != 0)) {
        close_all();
        return result;
    }
    // Without the watcher the command still runs; only a program killed outright would leave
    // what the command started running.
    if (pipe2(watch, O_CLOEXEC) != 0) watch[0] = watch[1] = -1;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close_all();
        return result;
    }
    if (pid == 0) exec_child(run, parent, in[0], out[1], err[1], watch[0]);
    remember(pid);
    close_fd(watch[0]);
    close_fd(in[0]);
    close_fd(out[1]);
    close_fd(err[1]);
    int to_child = in[1], from_child = out[0], errors = err[0];
    for (int fd : {to_child, from_child, errors})
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    int pidfd = open_pidfd(pid);
    SignalIgnored no_sigpipe(SIGPIPE);  // a command that stops reading must not end the program

    auto deadline = Clock::now() + std::chrono::milliseconds(run.time_limit_ms);
    size_t written = 0;
    auto feed = [&] {
        while (to_child >= 0 && written < run.input.size()) {
            ssize_t n = write(to_child, run.input.data() + written, run.input.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) {
                close_fd(to_child);  // it stopped reading
                return;
            }
            written += static_cast<size_t>(n);
        }
        if (to_child >= 0 && written == run.input.size()) {
            result.input_taken = true;
            close_fd(to_child);  // the end of its input
        }
    };
    feed();

    bool ended = false;
    for (;;) {
        if (has_ended(pid)) {
            ended = true;
            break;
        }
        pollfd fds[4];
        size_t n = 0;
        if (to_child >= 0) fds[n++] = {to_child, POLLOUT, 0};
        if (errors >= 0) fds[n++] = {errors, POLLIN, 0};
        if (from_child >= 0) fds[n++] = {from_child, POLLIN, 0};
        if (pidfd >= 0) fds[n++] = {pidfd, POLLIN, 0};
        int timeout = pidfd >= 0 ? -1 : CHILD_LOOK_MS;
        if (run.time_limit_ms >= 0) {
            int left = ms_left(deadline);
            if (left == 0) {
                result.how = CommandResult::timed_out;
                break;
            }
            if (timeout < 0 || left < timeout) timeout = left;
        }
        if (!wait(fds, n, timeout)) {
            result.how = CommandResult::cancelled;
            break;
        }
        feed();
        if (errors >= 0) read_some(errors, result.errors, ERRORS_KEPT);
        if (from_child >= 0) read_some(from_child, result.output, OUTPUT_KEPT);
    }

    int status = 0;
    if (ended) {
        // What it wrote last; a process it left behind may hold the pipes: no waiting for it.
        if (errors >= 0) read_some(errors, result.errors, ERRORS_KEPT);
        if (from_child >= 0) read_some(from_child, result.output, OUTPUT_KEPT);
        result.how = CommandResult::exited;
        // The job is done; what it left running in its group would outlive the program. The
        // group is still the command's while its leader is not yet waited for.
        kill(-pid, SIGKILL);
    } else {
        end_group(pid, pidfd);
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    forget(pid);
    if (ended) result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close_fd(to_child);
    close_fd(from_child);
    close_fd(errors);
    close_fd(pidfd);
    close_fd(watch[1]);  // the group has been ended: its watcher has gone with it
    return result;
}

void end_running_commands() {
    for (auto& g : running_groups) {
        pid_t group = g;
        if (group > 0) {
            kill(-group, SIGKILL);
            kill(group, SIGKILL);
        }
        g = 0;
    }
}

}  // namespace platform
