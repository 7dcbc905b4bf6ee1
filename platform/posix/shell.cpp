// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/signal_ignored.h"

extern char** environ;

namespace platform {

namespace {

// Runs `/bin/sh -c script arg0 arg1 ...` and waits for it; the arguments reach the script as
// $0, $1, ... and never as command text.
int run_shell(const char* script, const std::vector<std::string>& args) {
    std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                               const_cast<char*>(script)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The shell's command has the keyboard's signals; this program waits them out.
    SignalIgnored no_interrupt(SIGINT), no_quit(SIGQUIT);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    int result = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, &attr, argv.data(), environ) == 0) {
        int status = 0;
        pid_t r;
        while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (r == pid) {
            if (WIFEXITED(status))
                result = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                result = 128 + WTERMSIG(status);
        }
    }
    posix_spawnattr_destroy(&attr);
    return result;
}

}  // namespace

int run_program(const std::string& program) {
    // The command text is fixed; the program reaches the shell as its $0. A name without a
    // slash is looked up along PATH by the shell itself.
    return run_shell("\"$0\"", {program});
}

}  // namespace platform
