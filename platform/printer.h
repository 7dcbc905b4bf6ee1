// SPDX-License-Identifier: GPL-3.0-or-later
// The printer device "PRN" and the status of the first printer port.
//
// Where printed text goes is the setting QTEDIT_PRN: a file path (each job is appended to the
// file) or "|command" (each job is piped to the command, run by /bin/sh, e.g. "|lp -d office";
// on Windows by cmd.exe). Without the setting the jobs go to "|lp" when the print system has a
// default printer (on Windows to the default printer, through the spooler), and there is no
// printer otherwise. A relative path, in the setting or in the command, means the directory the
// program started in. A command runs in a process group of its own (on Windows a job object)
// and may take QTEDIT_PRN_TIMEOUT seconds (30 unless set) for a job; then it is ended.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/subprocess.h"

namespace printer {

// The status bits of the printer port.
constexpr int STATUS_TIMEOUT = 0x01;
constexpr int STATUS_IO_ERROR = 0x08;
constexpr int STATUS_SELECTED = 0x10;
constexpr int STATUS_OUT_OF_PAPER = 0x20;

struct Destination {
    enum Kind { none, file, command, spooler } kind = none;
    // The path, the command line without its "|", or the printer's name (the spooler's: the
    // Windows default printer).
    std::string target;
};

// Where jobs go now, from QTEDIT_PRN or the print system's default printer.
Destination destination();
Destination parse_destination(const char* setting);  // the setting's value; null: not set

// The status bits for the destination: "selected" when it can take a job now (the file can be
// opened for appending; the command exists and, for lp and lpr, its printer is enabled and
// accepting requests), with time-out, I/O error and out of paper where the system tells them.
// When it cannot, `why` gets the reason in a line for the user: no printer set up (and how to
// set one), the command not found, lpstat's answer, the file's error.
int status(std::string* why = nullptr);
int status_of(const Destination& d, std::string* why = nullptr);
// True when the status lets a job start: selected, and no time-out, I/O error or paper out.
bool ready(int status_bits);

// One print job: the text is collected and handed to the destination as a whole when the job
// is finished, so that two jobs in a row land in order and a failing job leaves nothing half
// written behind.
struct Job {
    Destination dest;
    std::string text;
};
// An open job, or null. A job dropped unfinished hands nothing over.
using JobHandle = std::unique_ptr<Job>;
// Opens a job for the current destination; null when there is no printer.
JobHandle open_job();
JobHandle open_job(const Destination& d);
// Adds text (nothing for a null job). Line feeds and form feeds pass; any other control byte
// becomes a blank; the screen's characters above 0x7F (in file names) go out in UTF-8, as the
// system's text is.
void write(Job* job, const char* text, size_t len);
void print(Job* job, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A job that goes to no printer: its text is for the program itself (the printout as text).
JobHandle open_memory_job();
// Ends the job without handing it over, and gives the text it collected, as it would have
// gone to the printer.
std::string take_text(JobHandle job);

// How a job ended, and why when it was not printed.
struct JobResult {
    enum End { printed, failed, timed_out, cancelled } end = failed;
    std::string why;  // for the user; "" when printed or cancelled
};
// Hands the text over and ends the job, waiting for the destination with `wait`: a waiter that
// gives up (the user pressed Esc) ends the print command and its whole process group, as does
// the time limit.
JobResult finish_job(JobHandle job, const platform::CommandWaiter& wait);
// How long a job may take, in milliseconds: QTEDIT_PRN_TIMEOUT seconds, 30 unless set.
int job_time_limit_ms();

// --- what a command said, for the user (both systems' print commands) ---
// How much of a failed command's last words the reason keeps: with the reason's own words, a
// few lines of the message box.
constexpr size_t LAST_WORDS_SHOWN = 200;
// Blanks, tabs and line ends in a row become one blank; none at either end.
std::string one_line(const std::string& text);
// The end of what a command said: its last lines run together, at most `most` characters; a
// longer text loses its front, marked "...". A command's last words are where it says what
// went wrong. The cut goes to a blank where one is near; inside a word too long for a line of
// the box (a megabyte without a line end) it keeps only the word's end, so that the box shows
// that end whole.
std::string last_words(const std::string& text, size_t most);
// What a print command's run comes to, with the reason the user is shown. On Unix an exit
// status above 128 is a signal's (`status_above_128_is_a_signal`); a Windows exit code says
// nothing of the kind.
JobResult command_job_result(const platform::CommandResult& r, int time_limit_ms,
                             bool status_above_128_is_a_signal);

// --- the pieces of the lp/lpr status test, visible for tests ---
// The printer named by "lpstat -d" output, or "" when there is no default.
std::string parse_default_printer(const std::string& lpstat_d);
// The printer a command line names with lp's -d or lpr's -P, or "".
std::string printer_named_in(const std::string& command);
// The status bits that "lpstat -l -p NAME" and "lpstat -a NAME" output tell.
int parse_printer_state(const std::string& lpstat_p, const std::string& lpstat_a);
// The command of a command line: its first word after any settings (NAME=value) in front.
std::string command_word(const std::string& command);
// True when the command can be found (a path, or a name on PATH) and run.
bool command_exists(const std::string& word);

}  // namespace printer
