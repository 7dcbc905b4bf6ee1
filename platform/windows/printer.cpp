// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on Windows. QTEDIT_PRN names a file (each job appended) or "|command" (each job
// handed to the command on its standard input, run by the system's cmd.exe) as on Unix; both get
// the system's text, UTF-8 with CR LF line ends. Unset, each job goes to the Windows default
// printer as one raw document through the spooler, in the DOS program's own form (CP437 with CR
// LF line ends and the form feed), so that a line printer prints it as it always did.
#include "platform/printer.h"

// The printer port's time-out bit, named before windows.h, whose STATUS_TIMEOUT (a status of the
// system's waits) would stand for it.
namespace {
constexpr int PORT_TIMED_OUT = printer::STATUS_TIMEOUT;
}

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

#include "platform/locations.h"
#include "platform/subprocess.h"
#include "platform/windows/detached.h"
#include "platform/windows/handle.h"
#include "platform/windows/spooler.h"
#include "platform/windows/wide.h"

namespace printer {

namespace {

using platform::win::Handle;
using platform::win::wide;

constexpr long DEFAULT_TIME_LIMIT_S = 30;
constexpr char JOB_TITLE[] = "QT channel data";

// The directory the program started in: a relative file in the setting means this directory,
// wherever the file selector has moved the current directory since.
const std::string START_DIR = platform::working_directory();

bool is_absolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.rfind("\\", 0) == 0 ||
           path.rfind("/", 0) == 0;
}

std::string from_start_dir(const std::string& path) {
    if (path.empty() || is_absolute(path) || START_DIR.empty()) return path;
    return START_DIR + "\\" + path;
}

std::string reason(const std::string& path, int err) {
    return path + ": " + std::strerror(err);
}

std::string windows_reason(DWORD error) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = n ? platform::win::narrow(text, n) : "";
    if (text) LocalFree(text);
    while (!said.empty() &&
           (said.back() == '\n' || said.back() == '\r' || said.back() == ' ' || said.back() == '.'))
        said.pop_back();
    return said.empty() ? "Windows error " + std::to_string(error) : said;
}

Handle open_for_appending(const std::string& path) {
    return Handle(CreateFileW(wide(path).c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

int file_status(const std::string& path, std::string* why) {
    bool existed = platform::is_regular_file(path);
    Handle f = open_for_appending(path);
    if (!f) {
        int err = platform::win::last_errno();
        if (why) *why = reason(path, err);
        return err == ENOSPC ? STATUS_OUT_OF_PAPER : 0;
    }
    f.close();
    if (!existed) DeleteFileW(wide(path).c_str());
    return STATUS_SELECTED;
}

// The system's own cmd.exe, by its full path: never one in the current directory.
std::string system_cmd() {
    wchar_t dir[MAX_PATH];
    UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return "cmd.exe";
    return platform::win::narrow(dir, n) + "\\cmd.exe";
}

// The commands cmd.exe has in itself: no program to look for.
bool is_cmd_builtin(std::string word) {
    static const std::set<std::string> builtins = {
        "assoc", "break", "call",  "cd",       "chdir",  "cls",    "color", "copy",     "date",
        "del",   "dir",   "echo",  "endlocal", "erase",  "exit",   "for",   "ftype",    "goto",
        "if",    "md",    "mkdir", "mklink",   "move",   "path",   "pause", "popd",     "prompt",
        "pushd", "rd",    "rem",   "ren",      "rename", "rmdir",  "set",   "setlocal", "shift",
        "start", "time",  "title", "type",     "ver",    "verify", "vol"};
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return builtins.count(word) > 0;
}

// A first word that names a program to look for: not cmd.exe's own and not written in its
// syntax (quotes, redirections, variables), which only cmd.exe can tell apart; such a command
// is left to run and say for itself.
bool names_a_program(const std::string& word) {
    if (is_cmd_builtin(word)) return false;
    for (unsigned char c : word)
        if (!std::isalnum(c) &&
            std::string("_.\\/+-:@,~").find(static_cast<char>(c)) == std::string::npos)
            return false;
    return true;
}

int command_status(const std::string& command, std::string* why) {
    std::string word = command_word(command);
    if (word.empty()) {
        if (why) *why = "QTEDIT_PRN names no command after its \"|\"";
        return 0;
    }
    if (!platform::is_regular_file(system_cmd())) {
        if (why) *why = system_cmd() + ": not found (cmd.exe runs the print command)";
        return 0;
    }
    if (names_a_program(word) && !command_exists(word)) {
        if (why) *why = word + ": command not found";
        return 0;
    }
    return STATUS_SELECTED;
}

// The printer's state, within the spooler's time limit: a printer that does not answer in time
// is not ready, as lpstat's silence is on Unix.
int spooler_status(const std::string& name, std::string* why) {
    DWORD status = 0, attributes = 0, error = 0;
    if (!win::state_in_time(name, status, attributes, error)) {
        if (error == ERROR_TIMEOUT) {
            if (why)
                *why = "The printer " + name + " did not answer within " +
                       std::to_string((win::spooler().state_time_limit_ms() + 999) / 1000) + " s";
            return PORT_TIMED_OUT;
        }
        if (why) *why = "The printer " + name + ": " + windows_reason(error);
        return 0;
    }
    int bits = 0;
    std::string said = win::state_reason(name, status, attributes, bits);
    if (why) *why = said;
    return bits;
}

JobResult append_to_file(const std::string& path, const std::string& text) {
    Handle f = open_for_appending(path);
    if (!f) return {JobResult::failed, reason(path, platform::win::last_errno())};
    std::string bytes = win::text_file_bytes(text);
    DWORD written = 0;
    if (!WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !f.close())
        return {JobResult::failed, reason(path, platform::win::last_errno())};
    return {JobResult::printed, ""};
}

// The command gets the text on its standard input, in the directory the program started in;
// cmd.exe /s /c takes the command line as it stands between its outer quotes.
JobResult pipe_to_command(const std::string& command, const std::string& text,
                          const platform::CommandWaiter& wait) {
    platform::CommandRun run;
    std::string cmd = system_cmd();
    run.argv = {cmd};
    run.windows_command_line = "\"" + cmd + "\" /d /s /c \"" + command + "\"";
    run.input = win::text_file_bytes(text);
    run.dir = START_DIR;
    run.time_limit_ms = job_time_limit_ms();
    return command_job_result(platform::run_command(run, wait), run.time_limit_ms, false);
}

// What a spooler job and the program share: the job is handed over by a thread of its own, so
// that the user can give up on a printer that does not answer (a network printer that has
// gone), and the time limit holds.
struct SpoolRun {
    std::string printer, bytes;
    std::atomic<bool> given_up{false};
    Handle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    DWORD error = 0;
};

JobResult to_spooler(const std::string& name, const std::string& text,
                     const platform::CommandWaiter& wait) {
    auto run = std::make_shared<SpoolRun>();
    run->printer = name;
    run->bytes = win::printer_bytes(text);
    if (!run->done)
        return {JobResult::failed, "The printer " + name + ": " + windows_reason(GetLastError())};
    const win::Spooler& spooler = win::spooler();
    auto hand_over = [run, &spooler] {
        run->error = spooler.print_raw(run->printer, JOB_TITLE, run->bytes, run->given_up);
        SetEvent(run->done.get());
    };
    if (!platform::win::start_detached(hand_over)) hand_over();  // no thread to spare: here
    int limit = job_time_limit_ms();
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit);
    for (;;) {
        if (WaitForSingleObject(run->done.get(), 0) == WAIT_OBJECT_0) break;
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            run->given_up = true;  // the document is taken back if it ever gets that far
            return {JobResult::timed_out, "The printer " + name + " did not take the job within " +
                                              std::to_string(limit / 1000) + " s"};
        }
        platform::Watch w{run->done.get(), 1, 0};
        if (!wait(&w, 1, static_cast<int>(deadline - now))) {
            run->given_up = true;
            return {JobResult::cancelled, ""};
        }
    }
    if (run->error == 0) return {JobResult::printed, ""};
    return {JobResult::failed, "The printer " + name + ": " + windows_reason(run->error)};
}

}  // namespace

Destination parse_destination(const char* setting) {
    if (setting && *setting) {
        if (setting[0] == '|') return {Destination::command, setting + 1};
        return {Destination::file, from_start_dir(setting)};
    }
    std::string name = win::spooler().default_printer();
    if (!name.empty()) return {Destination::spooler, name};
    return {};
}

Destination destination() {
    std::string setting = platform::win::environment(L"QTEDIT_PRN");
    return parse_destination(setting.empty() ? nullptr : setting.c_str());
}

int job_time_limit_ms() {
    std::string setting = platform::win::environment(L"QTEDIT_PRN_TIMEOUT");
    char* end = nullptr;
    long seconds = setting.empty() ? 0 : std::strtol(setting.c_str(), &end, 10);
    if (setting.empty() || end == setting.c_str() || *end != '\0' || seconds <= 0)
        seconds = DEFAULT_TIME_LIMIT_S;
    return static_cast<int>(std::min(seconds, 86'400L) * 1000);
}

int status_of(const Destination& d, std::string* why) {
    if (why) why->clear();
    switch (d.kind) {
        case Destination::file:
            return file_status(d.target, why);
        case Destination::command:
            return command_status(d.target, why);
        case Destination::spooler:
            return spooler_status(d.target, why);
        case Destination::none:
            break;
    }
    if (why)
        *why =
            "No printer set up: Windows has no default printer (Settings, Printers & scanners); "
            "or set QTEDIT_PRN to a file or to |command";
    return 0;
}

int status(std::string* why) {
    return status_of(destination(), why);
}

std::string command_word(const std::string& command) {
    std::istringstream in(command);
    std::string word;
    in >> word;
    return word;
}

// As cmd.exe finds a program: a path as it is (with the extensions of PATHEXT tried), a bare
// name in the current directory and then along PATH.
bool command_exists(const std::string& word) {
    std::string exts = platform::win::environment(L"PATHEXT");
    if (exts.empty()) exts = ".COM;.EXE;.BAT;.CMD";
    std::vector<std::string> tries = {""};
    std::istringstream in(exts);
    for (std::string e; std::getline(in, e, ';');)
        if (!e.empty()) tries.push_back(e);
    bool path = word.find_first_of("\\/:") != std::string::npos;
    for (const std::string& e : tries) {
        std::string name = word + e;
        if (path) {
            if (platform::is_regular_file(from_start_dir(name))) return true;
            continue;
        }
        if (platform::is_regular_file(from_start_dir(name))) return true;
        wchar_t found[MAX_PATH];
        if (SearchPathW(nullptr, wide(name).c_str(), nullptr, MAX_PATH, found, nullptr) > 0)
            return true;
    }
    return false;
}

JobResult finish_job(JobHandle job, const platform::CommandWaiter& wait) {
    if (!job) return {JobResult::failed, "no printer"};
    switch (job->dest.kind) {
        case Destination::file:
            return append_to_file(job->dest.target, job->text);
        case Destination::command:
            return pipe_to_command(job->dest.target, job->text, wait);
        case Destination::spooler:
            return to_spooler(job->dest.target, job->text, wait);
        case Destination::none:
            break;
    }
    return {JobResult::failed, "no printer"};
}

}  // namespace printer
