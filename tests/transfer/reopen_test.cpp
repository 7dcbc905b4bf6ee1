// SPDX-License-Identifier: GPL-3.0-or-later
// The same line closed and opened again: by this program when the port setting changes, and by
// a second program after the first has ended. Each open takes the line for itself alone; each
// close must give it back, or the next open (by anyone but root) finds it busy.
#include <sys/wait.h>
#include <unistd.h>

#include "support/radio_fixture.h"
#include "trans/trans.h"

namespace {

using Reopen = TransferTest;

void answer_write_prompts(RecordingBackend& rec) {
    rec.type(key::SPACE);
    rec.type(key::SPACE);
    rec.type(key::ENTER);
}

// COM1 and COM2 name the same line under two names, so every change of port closes the line
// and opens it again.
TEST_F(Reopen, PortChangesBackAndForth) {
    start_radio();
    std::string other_name = dir + "/com2";
    ASSERT_EQ(symlink(radio->device().c_str(), other_name.c_str()), 0);
    setenv("QTEDIT_COM2", other_name.c_str(), 1);
    for (int16_t port : {0, 1, 0}) {
        RSCOMPORT = port;
        answer_write_prompts(rec);
        EXPECT_EQ(send_clone(0), 0) << "COM" << port + 1;
    }
}

// A first program writes the radio and ends as the editor does (exit, not a close of its
// own); a second one on the same simulated radio then writes it too.
TEST_F(Reopen, SecondProgramAfterTheFirst) {
    start_radio();
    answer_write_prompts(rec);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) std::exit(send_clone(0));
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first program's write";

    rec.shown.clear();
    EXPECT_EQ(send_clone(0), 0) << dialog_screen();
    EXPECT_TRUE(box_shows(
        "Data output complete. Channel data has now been transfered. Please turn off the radio."));
}

// A read after a write at the other speed, then a write again: the line as a user meets it.
TEST_F(Reopen, WriteChangeSpeedWriteAndRead) {
    start_radio();
    answer_write_prompts(rec);
    EXPECT_EQ(send_clone(0), 0);
    RSSPEED = 1;
    answer_write_prompts(rec);
    EXPECT_EQ(send_clone(0), 0);
    RSSPEED = 0;
    answer_write_prompts(rec);
    EXPECT_EQ(read_clone(), 0);
}

}  // namespace
