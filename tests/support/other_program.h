// SPDX-License-Identifier: GPL-3.0-or-later
// Another program with a line open, as the process table shows it to the program under test:
// a child of the test, under a name of its choosing, that opens the device and waits until the
// test ends it. It takes the lock, or the exclusive mode, or nothing (then it only reads what
// the radio sends).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class OtherProgram {
public:
    enum Takes { nothing, the_lock, exclusive_mode };

    // `line_end`: the test's own descriptor of the line's other side, which the child lets go
    // of, so that it is not taken for the simulated radio.
    OtherProgram(const std::string& device, int line_end, Takes takes, const char* name) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(line_end);
            int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd < 0) _exit(1);
            if (takes == the_lock && flock(fd, LOCK_EX) != 0) _exit(1);
            if (takes == exclusive_mode && ioctl(fd, TIOCEXCL) != 0) _exit(1);
            prctl(PR_SET_NAME, name);
            (void)!write(ready[1], "x", 1);
            pause();
            _exit(0);
        }
        char c;
        started = pid > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
        close(ready[1]);
    }
    ~OtherProgram() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    pid_t pid = -1;
    bool started = false;
};
