// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on Windows: a file that each job is appended to (QTEDIT_PRN). Printing through a
// command and to the Windows default printer come in a later version; until then the editor
// says so when a print is asked for.
#include "platform/printer.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/locations.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace printer {

namespace {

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

platform::win::Handle open_for_appending(const std::string& path) {
    return platform::win::Handle(CreateFileW(platform::win::wide(path).c_str(), FILE_APPEND_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

constexpr char NO_COMMANDS[] =
    "Printing through a command is not supported by this version for Windows: set QTEDIT_PRN "
    "to a file";

}  // namespace

Destination parse_destination(const char* setting) {
    if (setting && *setting) {
        if (setting[0] == '|') return {Destination::command, setting + 1};
        return {Destination::file, from_start_dir(setting)};
    }
    return {};
}

Destination destination() {
    return parse_destination(platform::win::environment(L"QTEDIT_PRN").c_str());
}

int status_of(const Destination& d, std::string* why) {
    if (why) why->clear();
    switch (d.kind) {
        case Destination::file: {
            bool existed = platform::is_regular_file(d.target);
            platform::win::Handle f = open_for_appending(d.target);
            if (!f) {
                int err = platform::win::last_errno();
                if (why) *why = reason(d.target, err);
                return err == ENOSPC ? STATUS_OUT_OF_PAPER : 0;
            }
            f.close();
            if (!existed) DeleteFileW(platform::win::wide(d.target).c_str());
            return STATUS_SELECTED;
        }
        case Destination::command:
            if (why) *why = NO_COMMANDS;
            return 0;
        case Destination::none:
            break;
    }
    if (why) *why = "No printer set up: set QTEDIT_PRN to a file";
    return 0;
}

int status(std::string* why) {
    return status_of(destination(), why);
}

JobResult finish_job(JobHandle job, const platform::CommandWaiter&) {
    if (!job) return {JobResult::failed, "no printer"};
    if (job->dest.kind != Destination::file) return {JobResult::failed, NO_COMMANDS};
    platform::win::Handle f = open_for_appending(job->dest.target);
    if (!f) return {JobResult::failed, reason(job->dest.target, platform::win::last_errno())};
    DWORD written = 0;
    if (!WriteFile(f.get(), job->text.data(), static_cast<DWORD>(job->text.size()), &written,
                   nullptr) ||
        written != job->text.size() || !f.close())
        return {JobResult::failed, reason(job->dest.target, platform::win::last_errno())};
    return {JobResult::printed, ""};
}

}  // namespace printer
