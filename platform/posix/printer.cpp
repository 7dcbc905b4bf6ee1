// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/locations.h"
#include "platform/ms_left.h"
#include "platform/signal_ignored.h"
#include "platform/subprocess.h"

namespace printer {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LPSTAT_TIMEOUT_MS = 5000;
constexpr long DEFAULT_TIME_LIMIT_S = 30;

// The directory the program started in. The file selector moves the current directory as the
// user browses; a relative file or command in the setting still means this directory.
const std::string START_DIR = [] {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}();

std::string from_start_dir(const std::string& path) {
    if (path.empty() || path[0] == '/' || START_DIR.empty()) return path;
    return START_DIR + "/" + path;
}

enum class RunResult { ok, failed, timed_out };

// Runs a program (no shell) with its output captured, stdin empty and the C locale, for at
// most timeout_ms. The result is ok only when it ran and exited with 0; `errors` gets the
// end of what it said on its standard error.
RunResult run_capture(const std::vector<std::string>& argv, std::string& out, int timeout_ms,
                      std::string* errors = nullptr) {
    platform::CommandRun run;
    run.argv = argv;
    run.keep_output = true;
    run.settings = {"LC_ALL=C"};
    run.time_limit_ms = timeout_ms;
    platform::CommandResult r = platform::run_command(run);
    out = r.output;
    if (errors) *errors = r.errors;
    if (r.how == platform::CommandResult::timed_out) return RunResult::timed_out;
    return r.how == platform::CommandResult::exited && r.status == 0 ? RunResult::ok
                                                                     : RunResult::failed;
}

// The last line of what a command said, without the blanks around it.
std::string last_line(const std::string& text) {
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return "";
    size_t start = text.find_last_of('\n', end);
    return one_line(text.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

void set_why(std::string* why, const std::string& text) {
    if (why) *why = text;
}

int errno_status(int err) {
    if (err == EIO) return STATUS_IO_ERROR;
    if (err == ENOSPC || err == EDQUOT) return STATUS_OUT_OF_PAPER;
    return 0;
}

std::string errno_reason(const std::string& path, int err) {
    if (err == ENXIO) return path + ": nobody reads it";  // a FIFO without a reader
    return path + ": " + std::strerror(err);
}

// A file can take a job when it can be opened for appending, or when it does not exist yet
// and can be made (tried for real and taken back: permission bits alone do not tell, for
// instance for the superuser) on a file system with room.
int file_status(const std::string& path, std::string* why) {
    // Non-blocking, so that a FIFO nobody reads counts as a printer switched off.
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return STATUS_SELECTED;
    }
    if (errno != ENOENT) {
        set_why(why, errno_reason(path, errno));
        return errno_status(errno);
    }
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        set_why(why, errno_reason(path, errno));
        return errno_status(errno);
    }
    close(fd);
    unlink(path.c_str());
    struct statvfs fs;
    if (statvfs(platform::directory_of(path).c_str(), &fs) == 0 && fs.f_bavail == 0) {
        set_why(why, errno_reason(path, ENOSPC));
        return STATUS_OUT_OF_PAPER;
    }
    return STATUS_SELECTED;
}

// A word NAME=value in front of a command: a setting of the environment for that command.
bool is_setting(const std::string& word) {
    size_t eq = word.find('=');
    if (eq == 0 || eq == std::string::npos || std::isdigit(static_cast<unsigned char>(word[0])))
        return false;
    for (size_t i = 0; i < eq; ++i)
        if (!std::isalnum(static_cast<unsigned char>(word[i])) && word[i] != '_') return false;
    return true;
}

// The words of a command line with the settings in front of it taken out into `settings`.
std::vector<std::string> command_words(const std::string& command,
                                       std::vector<std::string>* settings = nullptr) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (words.empty() && is_setting(w)) {
            if (settings) settings->push_back(w);
            continue;
        }
        words.push_back(w);
    }
    return words;
}

// The value of a setting in front of the command, else of the environment; "" when neither.
std::string setting_of(const std::vector<std::string>& settings, const char* name) {
    const std::string prefix = std::string(name) + "=";
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
        if (it->compare(0, prefix.size(), prefix) == 0) return it->substr(prefix.size());
    const char* e = std::getenv(name);
    return e ? e : "";
}

std::string base_name(const std::string& word) {
    size_t slash = word.rfind('/');
    return slash == std::string::npos ? word : word.substr(slash + 1);
}

// The printer an lp or lpr command prints on: its own option, the environment, the default.
std::string printer_of(const std::string& command) {
    std::string named = printer_named_in(command);
    if (!named.empty()) return named;
    std::vector<std::string> settings;
    command_words(command, &settings);
    bool is_lp = base_name(command_word(command)) == "lp";
    if (std::string e = setting_of(settings, "LPDEST"); is_lp && !e.empty()) return e;
    if (std::string e = setting_of(settings, "PRINTER"); !e.empty()) return e;
    std::string out;
    if (run_capture({"lpstat", "-d"}, out, LPSTAT_TIMEOUT_MS) != RunResult::ok) return "";
    return parse_default_printer(out);
}

// What lpstat said when it failed, or what it was asked.
std::string lpstat_failure(const std::string& errors, const std::string& asked) {
    std::string said = last_line(errors);
    if (said.empty()) return "lpstat " + asked + " failed";
    return said.compare(0, 7, "lpstat:") == 0 ? said : "lpstat " + asked + ": " + said;
}

// A first word that names a program to look for: a plain name or path, not the shell's own
// (a builtin, a keyword) and not written in its syntax (quotes, a subshell, a redirection),
// which only the shell can tell apart; such a command is left to run and say for itself.
bool names_a_program(const std::string& word) {
    static const std::set<std::string> shells_own = {
        ".",      ":",     "[",       "!",       "{",        "}",        "alias",  "bg",
        "break",  "case",  "cd",      "command", "continue", "do",       "done",   "echo",
        "elif",   "else",  "esac",    "eval",    "exec",     "exit",     "export", "false",
        "fc",     "fg",    "fi",      "for",     "getopts",  "hash",     "if",     "jobs",
        "kill",   "local", "printf",  "pwd",     "read",     "readonly", "return", "set",
        "shift",  "test",  "then",    "time",    "times",    "trap",     "true",   "type",
        "ulimit", "umask", "unalias", "unset",   "until",    "wait",     "while"};
    if (shells_own.count(word)) return false;
    for (unsigned char c : word)
        if (!std::isalnum(c) &&
            std::string("_./+-:@%,").find(static_cast<char>(c)) == std::string::npos)
            return false;
    return true;
}

int command_status(const std::string& command, std::string* why) {
    std::string word = command_word(command);
    if (word.empty()) {
        set_why(why, "QTEDIT_PRN names no command after its \"|\"");
        return 0;
    }
    if (!names_a_program(word)) return STATUS_SELECTED;
    if (!command_exists(word)) {
        set_why(why, word + ": command not found");
        return 0;
    }
    std::string base = base_name(word);
    if ((base != "lp" && base != "lpr") || !command_exists("lpstat")) return STATUS_SELECTED;

    std::string name = printer_of(command);
    if (name.empty()) {
        set_why(why, base + ": no default printer; name one (" + base +
                         (base == "lp" ? " -d" : " -P") + " NAME) or set one (lpoptions -d NAME)");
        return 0;
    }
    // One question to lpstat; -1 when it answered, else the status bits of its failure.
    auto ask = [&](std::vector<std::string> args, std::string& out) {
        std::string errors, asked = args[args.size() - 2] + " " + args.back();
        args.insert(args.begin(), "lpstat");
        switch (run_capture(args, out, LPSTAT_TIMEOUT_MS, &errors)) {
            case RunResult::ok:
                return -1;
            case RunResult::timed_out:
                set_why(why, "lpstat: no answer within " +
                                 std::to_string(LPSTAT_TIMEOUT_MS / 1000) + " s");
                return STATUS_TIMEOUT;
            case RunResult::failed:
                break;
        }
        set_why(why, lpstat_failure(errors, asked));
        return 0;
    };
    std::string p, a;
    if (int failed = ask({"-l", "-p", name}, p); failed >= 0) return failed;
    if (int failed = ask({"-a", name}, a); failed >= 0) return failed;
    int bits = parse_printer_state(p, a);
    if (!ready(bits)) {
        // lpstat's own answer: the printer's line when it is off line or out of paper, else
        // what it said about taking jobs.
        bool printer_line = p.find("printer ") == std::string::npos ||
                            p.find(" disabled since") != std::string::npos ||
                            (bits & STATUS_OUT_OF_PAPER) != 0;
        set_why(why, "lpstat: " + one_line(printer_line ? p : a));
    }
    return bits;
}

// Appends the text to the file. Writing never waits on a regular file; a FIFO that is slow to
// take it is waited for, within the time limit.
JobResult append_to_file(const std::string& path, const std::string& text,
                         const platform::CommandWaiter& wait) {
    int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return {JobResult::failed, errno_reason(path, errno)};
    platform::SignalIgnored no_sigpipe(SIGPIPE);  // a FIFO's reader gone: a failed job, not an end
    auto deadline = Clock::now() + std::chrono::milliseconds(job_time_limit_ms());
    JobResult result{JobResult::printed, ""};
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            int left = platform::ms_left(deadline);
            pollfd p{fd, POLLOUT, 0};
            if (left == 0) {
                result = {JobResult::timed_out, path + ": not taken within " +
                                                    std::to_string(job_time_limit_ms() / 1000) +
                                                    " s"};
            } else if (!wait(&p, 1, left)) {
                result = {JobResult::cancelled, ""};
            } else {
                continue;
            }
            break;
        }
        result = {JobResult::failed, errno_reason(path, n < 0 ? errno : EIO)};
        break;
    }
    if (close(fd) != 0 && result.end == JobResult::printed)
        result = {JobResult::failed, errno_reason(path, errno)};
    return result;
}

// The command gets the text on its standard input, in the directory the program started in.
JobResult pipe_to_command(const std::string& command, const std::string& text,
                          const platform::CommandWaiter& wait) {
    platform::CommandRun run;
    run.argv = {"/bin/sh", "-c", command};
    run.input = text;
    run.dir = START_DIR;
    run.time_limit_ms = job_time_limit_ms();
    return command_job_result(platform::run_command(run, wait), run.time_limit_ms, true);
}

}  // namespace

// ---------------------------------------------------------------- destination
Destination parse_destination(const char* setting) {
    if (setting && *setting) {
        if (setting[0] == '|') return {Destination::command, setting + 1};
        return {Destination::file, from_start_dir(setting)};
    }
    std::string out;
    if (command_exists("lpstat") &&
        run_capture({"lpstat", "-d"}, out, LPSTAT_TIMEOUT_MS) == RunResult::ok &&
        !parse_default_printer(out).empty())
        return {Destination::command, "lp"};
    return {};
}

Destination destination() {
    return parse_destination(std::getenv("QTEDIT_PRN"));
}

int job_time_limit_ms() {
    const char* setting = std::getenv("QTEDIT_PRN_TIMEOUT");
    char* end = nullptr;
    long seconds = setting ? std::strtol(setting, &end, 10) : 0;
    if (!setting || end == setting || *end != '\0' || seconds <= 0) seconds = DEFAULT_TIME_LIMIT_S;
    return static_cast<int>(std::min(seconds, 86'400L) * 1000);
}

// ---------------------------------------------------------------- status
int status_of(const Destination& d, std::string* why) {
    set_why(why, "");
    switch (d.kind) {
        case Destination::file:
            return file_status(d.target, why);
        case Destination::command:
            return command_status(d.target, why);
        case Destination::none:
        case Destination::spooler:  // Windows's alone
            break;
    }
    set_why(why,
            "No printer set up: set QTEDIT_PRN to a file or to |command, or give lp a default "
            "printer (lpoptions -d NAME)");
    return 0;
}

int status(std::string* why) {
    return status_of(destination(), why);
}

std::string parse_default_printer(const std::string& lpstat_d) {
    const std::string tag = "system default destination:";
    size_t at = lpstat_d.find(tag);
    if (at == std::string::npos) return "";
    std::istringstream rest(lpstat_d.substr(at + tag.size()));
    std::string name;
    rest >> name;
    return name;
}

std::string printer_named_in(const std::string& command) {
    std::vector<std::string> words = command_words(command);
    if (words.empty()) return "";
    std::string option = base_name(words[0]) == "lpr" ? "-P" : "-d";
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == option) return i + 1 < words.size() ? words[i + 1] : "";
        if (w.size() > 2 && w.compare(0, 2, option) == 0) return w.substr(2);
    }
    return "";
}

int parse_printer_state(const std::string& lpstat_p, const std::string& lpstat_a) {
    if (lpstat_p.find("printer ") == std::string::npos) return 0;
    if (lpstat_p.find(" disabled since") != std::string::npos) return 0;  // off line
    if (lpstat_a.find(" not accepting requests") != std::string::npos) return 0;
    if (lpstat_a.find(" accepting requests") == std::string::npos) return 0;
    int bits = STATUS_SELECTED;
    if (lpstat_p.find("media-empty") != std::string::npos ||
        lpstat_p.find("media-needed") != std::string::npos)
        bits |= STATUS_OUT_OF_PAPER;
    return bits;
}

std::string command_word(const std::string& command) {
    std::vector<std::string> words = command_words(command);
    return words.empty() ? "" : words[0];
}

bool command_exists(const std::string& word) {
    if (word.find('/') != std::string::npos)
        return platform::is_runnable_file(from_start_dir(word));
    return !platform::find_in_path(word).empty();
}

JobResult finish_job(JobHandle job, const platform::CommandWaiter& wait) {
    if (!job) return {JobResult::failed, "no printer"};
    if (job->dest.kind == Destination::file)
        return append_to_file(job->dest.target, job->text, wait);
    if (job->dest.kind == Destination::command)
        return pipe_to_command(job->dest.target, job->text, wait);
    return {JobResult::failed, "no printer"};
}

}  // namespace printer
