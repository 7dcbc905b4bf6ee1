// SPDX-License-Identifier: GPL-3.0-or-later
// Commands run by the program: input, output and status; the time limit and the user giving
// up, each ending the command's whole process group; the end of the program ending them too.
#include "platform/subprocess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/signal_ignored.h"
#include "support/process_groups.h"
#include "support/temp_dir.h"

namespace {

using platform::CommandResult;
using platform::CommandRun;
using platform::run_command;

CommandRun shell(const std::string& script, const std::string& input = "") {
    CommandRun run;
    run.argv = {"/bin/sh", "-c", script};
    run.input = input;
    run.keep_output = true;
    return run;
}

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

TEST(Subprocess, InputOutputStatusAndErrors) {
    TempDir dir;
    CommandRun run = shell("tr a-z A-Z; pwd >&2; echo \"$QTEDIT_X\" >&2; exit 3", "abc\n");
    run.settings = {"QTEDIT_X=set"};
    run.dir = dir.path();
    CommandResult r = run_command(run);
    EXPECT_EQ(r.how, CommandResult::exited);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.input_taken);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.output, "ABC\n");
    EXPECT_EQ(r.errors, dir.path() + "\nset\n");

    EXPECT_TRUE(run_command(shell("cat >/dev/null", std::string(1 << 20, 'x'))).ok());
    // A command that reads nothing of a long input has not taken it.
    CommandResult deaf = run_command(shell("exit 0", std::string(1 << 20, 'x')));
    EXPECT_FALSE(deaf.input_taken);
    EXPECT_FALSE(deaf.ok());
    CommandRun missing;
    missing.argv = {"qtedit-no-such-program"};
    EXPECT_EQ(run_command(missing).status, 127);
}

TEST(Subprocess, TheTimeLimitEndsTheWholeGroup) {
    TempDir dir;
    // A shell that ignores SIGTERM, with a child of its own: both must go.
    CommandRun run = shell("trap '' TERM; " + note_group(dir / "group") + "; sleep 30 & sleep 30");
    run.time_limit_ms = 2000;  // time enough for the shell to note its group on a busy machine
    auto start = std::chrono::steady_clock::now();
    CommandResult r = run_command(run);
    EXPECT_EQ(r.how, CommandResult::timed_out);
    EXPECT_LT(seconds_since(start), 20.0);  // not the 30 s of the command
    EXPECT_TRUE(group_gone(group_in(dir / "group")));
}

TEST(Subprocess, AWaiterThatGivesUpEndsTheWholeGroup) {
    TempDir dir;
    int waits = 0;
    auto give_up = [&](pollfd* fds, size_t count, int timeout_ms) {
        ++waits;
        EXPECT_GT(count, 0u);  // at least the command's standard error
        // Once the command has started its child, the user gives up.
        if (!dir.exists("group")) return platform::wait_without_keys(fds, count, 20);
        return false;
    };
    CommandRun run = shell("sleep 30 & " + note_group(dir / "group") + "; wait");
    CommandResult r = run_command(run, give_up);
    EXPECT_EQ(r.how, CommandResult::cancelled);
    EXPECT_GT(waits, 0);
    EXPECT_TRUE(group_gone(group_in(dir / "group")));
}

// What a command that has done its work leaves running in its group goes with it.
TEST(Subprocess, ACommandThatEndsTakesWhatItLeftRunningWithIt) {
    TempDir dir;
    CommandResult r = run_command(shell("sleep 30 & " + note_group(dir / "group") + "; exit 0"));
    EXPECT_EQ(r.how, CommandResult::exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(group_gone(group_in(dir / "group")));
}

TEST(Subprocess, TheEndOfTheProgramEndsRunningCommands) {
    TempDir dir;
    // What the signal handlers and the exit do, from within the wait.
    auto program_ends = [&](pollfd* fds, size_t count, int) {
        if (dir.exists("group")) platform::end_running_commands();
        return platform::wait_without_keys(fds, count, 20);
    };
    CommandResult r =
        run_command(shell(note_group(dir / "group") + "; exec sleep 30"), program_ends);
    EXPECT_EQ(r.how, CommandResult::exited);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    EXPECT_TRUE(group_gone(group_in(dir / "group")));
}

// Killed outright (SIGKILL, the OOM killer, a crash), the program can end nothing itself: what
// its command started is gone all the same within a second, a shell that ignores SIGTERM and
// its children too.
TEST(Subprocess, AProgramKilledOutrightLeavesNothingOfItsCommandRunning) {
    TempDir dir;
    const std::string group = dir / "group";
    std::fflush(nullptr);
    pid_t program = fork();
    if (program == 0) {
        CommandRun run = shell("trap '' TERM; sleep 1234 & " + note_group(group) + "; sleep 1234");
        run_command(run);
        _exit(0);
    }
    ASSERT_GT(program, 0);
    for (int i = 0; i < 1000 && group_in(group) == 0; ++i) usleep(10'000);
    pid_t g = group_in(group);
    ASSERT_GT(g, 0) << "the command did not start";
    EXPECT_TRUE(group_alive(g));
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    for (int i = 0; i < 50 && group_alive(g); ++i) usleep(20'000);
    EXPECT_FALSE(group_alive(g)) << "still running a second after the program was killed";
    kill(-g, SIGKILL);  // whatever the test found left
}

// A signal held off for a while gets its old handling back after, whatever it was.
TEST(SignalIgnored, IgnoresForItsLifeAndGivesTheOldHandlingBack) {
    struct sigaction mine {
    }, old{}, seen{};
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    sigaction(SIGUSR2, &mine, &old);
    {
        platform::SignalIgnored ignored(SIGUSR2);
        sigaction(SIGUSR2, nullptr, &seen);
        EXPECT_EQ(seen.sa_handler, SIG_IGN);
    }
    sigaction(SIGUSR2, nullptr, &seen);
    EXPECT_EQ(seen.sa_handler, mine.sa_handler);
    sigaction(SIGUSR2, &old, nullptr);
}
