// SPDX-License-Identifier: GPL-3.0-or-later
// The printer device under the printouts: a job goes out while a notice says so, and the user
// can give up on a printer that does not answer.
#include <deque>
#include <string>

#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/printer.h"

namespace {

const char* const PRINTING_LABELS[4] = {F1_NONE, F2_NONE, F3_NONE, F4_CANCEL};
constexpr char PRINTING[] = "Printing ... (Esc cancels)";

std::string FAILURE;

// Waits for the print command with the keyboard watched: Esc or F4 gives up; every other key
// typed meanwhile is dropped, as in every wait that is no question to the user.
bool wait_unless_cancelled(platform::Watch* fds, size_t count, int timeout_ms) {
    platform::backend().present(con::screen());
    std::deque<platform::Key> keys;
    platform::backend().wait_events(timeout_ms, keys, {fds, count});
    for (const platform::Key& k : keys)
        if (k.word == key::ESC || k.word == key::F4) return false;
    return true;
}

}  // namespace

printer::JobHandle prn_open() {
    FAILURE.clear();
    printer::JobHandle job = printer::open_job();
    if (!job) printer::status(&FAILURE);
    return job;
}

int prn_close(printer::JobHandle job) {
    FAILURE.clear();
    if (!job) return PRN_FAILED;
    flush_keys();
    Notice notice = open_notice(PRINTING, PRINTING_LABELS);
    printer::JobResult r = printer::finish_job(std::move(job), wait_unless_cancelled);
    close_notice(std::move(notice));
    FAILURE = r.why;
    if (r.end == printer::JobResult::printed) return PRN_PRINTED;
    return r.end == printer::JobResult::cancelled ? PRN_CANCELLED : PRN_FAILED;
}

const std::string& prn_failure() {
    return FAILURE;
}
