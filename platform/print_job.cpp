// SPDX-License-Identifier: GPL-3.0-or-later
// The print jobs, the same on both systems: the text is collected as the printouts write it,
// and the system's half of the platform hands it over (finish_job); what a print command that
// failed said, as the user reads it.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer.h"

namespace printer {

// Selected alone (0x10) is ready; selected with out of paper (0x30) is not, nor is 0.
bool ready(int bits) {
    return (bits & STATUS_SELECTED) != 0 &&
           (bits & (STATUS_TIMEOUT | STATUS_IO_ERROR | STATUS_OUT_OF_PAPER)) == 0;
}

JobHandle open_job(const Destination& d) {
    if (d.kind == Destination::none) return nullptr;
    return std::make_unique<Job>(Job{d, {}});
}

JobHandle open_job() {
    return open_job(destination());
}

void write(Job* job, const char* text, size_t len) {
    if (!job) return;
    for (size_t i = 0; i < len; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte
        // below 0x20.
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool control = c < 0x20 || c == 0x7F;
        if (control && c != '\n' && c != '\f')
            job->text += ' ';
        else if (c >= 0x80)  // the screen's CP437 (a file name) in the system's UTF-8
            job->text += platform::cp437_utf8(c);
        else
            job->text += static_cast<char>(c);
    }
}

void print(Job* job, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    // The measuring call uses up `ap`, so the second pass needs its own copy, taken before it.
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n > 0) {
        // The extra byte is for vsnprintf's closing null, which write is not given.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, again);
        write(job, buf.data(), static_cast<size_t>(n));
    }
    va_end(again);
}

JobHandle open_memory_job() {
    return std::make_unique<Job>();
}

std::string take_text(JobHandle job) {
    // The handle is taken by value, so the job is freed on return.
    return job ? std::move(job->text) : "";
}

std::string one_line(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            // A blank is added only after other text, which drops leading ones and leaves at most
            // one at the end for the loop below.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string last_words(const std::string& text, size_t most) {
    constexpr size_t LONG_WORD_KEPT = 60;
    std::string said = one_line(text);
    if (said.size() <= most) return said;
    size_t from = said.size() - most;
    size_t blank = said.find(' ', from);
    // With `most` 200 and 300 bytes of text, the cut starts at 100. A blank at 120 is within 50,
    // so the text starts at 121.
    if (blank != std::string::npos && blank - from < most / 4) {
        from = blank + 1;
    } else {
        size_t word_end = blank == std::string::npos ? said.size() : blank;
        // With no blank in 1000 bytes and `most` 200, the cut moves from 800 to 940, keeping the
        // last 60 bytes.
        if (word_end - from > LONG_WORD_KEPT) from = word_end - LONG_WORD_KEPT;
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them starts the text on a
        // whole character.
        while (from < said.size() && (static_cast<unsigned char>(said[from]) & 0xC0) == 0x80)
            ++from;  // not inside a character
    }
    return "..." + said.substr(from);
}

JobResult command_job_result(const platform::CommandResult& r, int time_limit_ms,
                             bool status_above_128_is_a_signal) {
    using platform::CommandResult;
    switch (r.how) {
        case CommandResult::not_started:
            return {JobResult::failed, "The print command could not be started"};
        case CommandResult::cancelled:
            return {JobResult::cancelled, ""};
        case CommandResult::timed_out:
            return {JobResult::timed_out, "The print command did not finish within " +
                                              std::to_string(time_limit_ms / 1000) +
                                              " s and was ended"};
        case CommandResult::exited:
            break;
    }
    if (r.ok()) return {JobResult::printed, ""};
    std::string why;
    // A shell reports a command killed by signal N as status 128 + N, so 137 reads as signal 9.
    if (status_above_128_is_a_signal && r.status > 128)
        why = "The print command was ended by signal " + std::to_string(r.status - 128);
    else if (r.status != 0)
        why = "The print command ended with exit status " + std::to_string(r.status);
    else
        why = "The print command stopped reading before the end of the job";
    // What the command wrote as errors follows the reason after a colon; when it wrote nothing but
    // blanks, the reason stands alone.
    std::string said = last_words(r.errors, LAST_WORDS_SHOWN);
    if (!said.empty()) why += ": " + said;
    return {JobResult::failed, why};
}

}  // namespace printer
