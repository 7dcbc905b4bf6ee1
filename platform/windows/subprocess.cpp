// SPDX-License-Identifier: GPL-3.0-or-later
// Commands on Windows: each started suspended, put in a job object of its own and only then let
// go, so that it and everything it starts are in the job. The job is made to end with its last
// handle, which only this program holds: however the program ends (its window closed, killed
// from the Task Manager, a crash) Windows ends the job with it. The command has no console of
// ours (what it writes would land on the editor's screen) and gets no Ctrl+C of ours.
#include "platform/subprocess.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/ms_left.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using win::Handle;

constexpr size_t ERRORS_KEPT = 1024;
constexpr size_t OUTPUT_KEPT = 64 * 1024;

// The jobs of the commands running now, for the end of the program.
std::mutex RUNNING_LOCK;
std::vector<HANDLE> RUNNING;

void remember(HANDLE job) {
    std::lock_guard<std::mutex> lock(RUNNING_LOCK);
    RUNNING.push_back(job);
}

void forget(HANDLE job) {
    std::lock_guard<std::mutex> lock(RUNNING_LOCK);
    RUNNING.erase(std::remove(RUNNING.begin(), RUNNING.end(), job), RUNNING.end());
}

// One argument as the C runtime's command-line parser takes it back: quoted when it has blanks
// or quotes, a quote inside escaped, the backslashes before a quote doubled.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == arg.size()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out += arg[i];
    }
    return out + L"\"";
}

// The environment of this process with `settings` (NAME=value) put in, as CreateProcessW takes
// it; empty when there are none (the child gets this process's).
std::wstring environment_with(const std::vector<std::string>& settings) {
    if (settings.empty()) return {};
    std::vector<std::wstring> vars;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += wcslen(p) + 1) vars.emplace_back(p);
        FreeEnvironmentStringsW(block);
    }
    for (const std::string& s : settings) {
        std::wstring w = win::wide(s);
        std::wstring name = w.substr(0, w.find(L'=') + 1);
        vars.erase(std::remove_if(vars.begin(), vars.end(),
                                  [&](const std::wstring& v) {
                                      return CompareStringOrdinal(
                                                 v.c_str(), static_cast<int>(name.size()),
                                                 name.c_str(), static_cast<int>(name.size()),
                                                 TRUE) == CSTR_EQUAL;
                                  }),
                   vars.end());
        vars.push_back(w);
    }
    std::wstring block;
    for (const std::wstring& v : vars) block += v + L'\0';
    return block + L'\0';
}

// A pipe whose one end the child inherits.
bool make_pipe(Handle& ours, Handle& theirs, bool theirs_reads) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE r = nullptr, w = nullptr;
    if (!CreatePipe(&r, &w, &sa, 0)) return false;
    ours = Handle(theirs_reads ? w : r);
    theirs = Handle(theirs_reads ? r : w);
    SetHandleInformation(ours.get(), HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Reads a pipe to its end, keeping the last `keep` bytes.
void drain(HANDLE from, std::string* into, size_t keep) {
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) {
        if (!into) continue;
        into->append(buf, n);
        if (into->size() > keep) into->erase(0, into->size() - keep);
    }
}

}  // namespace

bool wait_without_keys(Watch* fds, size_t count, int timeout_ms) {
    wait_for({fds, count}, timeout_ms);
    return true;
}

CommandResult run_command(const CommandRun& run, const CommandWaiter& wait) {
    CommandResult result;
    if (run.argv.empty()) return result;

    Handle in_ours, in_theirs, out_ours, out_theirs, err_ours, err_theirs, null;
    if (!make_pipe(in_ours, in_theirs, true) || !make_pipe(err_ours, err_theirs, false))
        return result;
    if (run.keep_output) {
        if (!make_pipe(out_ours, out_theirs, false)) return result;
    } else {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        null = Handle(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                  OPEN_EXISTING, 0, nullptr));
    }

    // The job ends everything in it when its last handle closes: this program's, at its end.
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!job) return result;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits))
        return result;

    std::wstring line = win::wide(run.windows_command_line);
    if (line.empty())
        for (const std::string& a : run.argv)
            line += (line.empty() ? L"" : L" ") + quoted(win::wide(a));
    std::wstring program = win::wide(run.argv[0]);
    std::wstring env = environment_with(run.settings);
    std::wstring dir = win::wide(run.dir);

    // Only the three handles of the child are inherited, not those another thread may have
    // made inheritable meanwhile.
    HANDLE inherited[3] = {in_theirs.get(), run.keep_output ? out_theirs.get() : null.get(),
                           err_theirs.get()};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attr_buf(size);
    auto* attrs = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attr_buf.data());
    if (!InitializeProcThreadAttributeList(attrs, 1, 0, &size)) return result;
    UpdateProcThreadAttribute(attrs, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                              sizeof inherited, nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = inherited[0];
    startup.StartupInfo.hStdOutput = inherited[1];
    startup.StartupInfo.hStdError = inherited[2];
    startup.lpAttributeList = attrs;
    PROCESS_INFORMATION child{};
    DWORD flags = CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP |
                  CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT;
    bool started =
        CreateProcessW(
            program.find_first_of(L"\\/:") != std::wstring::npos ? program.c_str() : nullptr,
            line.data(), nullptr, nullptr, TRUE, flags, env.empty() ? nullptr : env.data(),
            dir.empty() ? nullptr : dir.c_str(), &startup.StartupInfo, &child) != 0;
    DeleteProcThreadAttributeList(attrs);
    if (!started) return result;
    Handle process(child.hProcess), thread(child.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        TerminateProcess(process.get(), 1);
        return result;
    }
    remember(job.get());
    ResumeThread(thread.get());
    in_theirs.close();
    out_theirs.close();
    err_theirs.close();
    null.close();

    // The pipes are fed and read by threads of their own, so that the wait below watches only
    // the process (and the keys): a command that reads slowly or not at all holds up no one.
    bool all_written = false;
    std::thread feeder([&] {
        size_t done = 0;
        while (done < run.input.size()) {
            DWORD n = 0;
            DWORD chunk = static_cast<DWORD>(std::min<size_t>(run.input.size() - done, 65536));
            if (!WriteFile(in_ours.get(), run.input.data() + done, chunk, &n, nullptr) || n == 0)
                break;
            done += n;
        }
        all_written = done == run.input.size();
        in_ours.close();  // the end of its input
    });
    std::thread error_reader([&] { drain(err_ours.get(), &result.errors, ERRORS_KEPT); });
    std::thread output_reader;
    if (run.keep_output)
        output_reader = std::thread([&] { drain(out_ours.get(), &result.output, OUTPUT_KEPT); });

    auto deadline = Clock::now() + std::chrono::milliseconds(run.time_limit_ms);
    bool ended = false;
    for (;;) {
        if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        int timeout = -1;
        if (run.time_limit_ms >= 0) {
            timeout = ms_left(deadline);
            if (timeout == 0) {
                result.how = CommandResult::timed_out;
                break;
            }
        }
        Watch w{process.get(), 1, 0};
        if (!wait(&w, 1, timeout)) {
            result.how = CommandResult::cancelled;
            break;
        }
    }
    // Done, given up or out of time: what is left of the job goes with it (what the command
    // left running would outlive the program otherwise), and its pipes with them.
    TerminateJobObject(job.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
    feeder.join();
    error_reader.join();
    if (output_reader.joinable()) output_reader.join();
    forget(job.get());
    if (ended) {
        DWORD status = 0;
        GetExitCodeProcess(process.get(), &status);
        result.how = CommandResult::exited;
        result.status = static_cast<int>(status);
        result.input_taken = all_written;
    }
    return result;
}

void end_running_commands() {
    std::lock_guard<std::mutex> lock(RUNNING_LOCK);
    for (HANDLE job : RUNNING) TerminateJobObject(job, 1);
}

}  // namespace platform
