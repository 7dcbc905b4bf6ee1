#include "platform/printer.h"

#include "platform/cp437.h"
#include "platform/locations.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace printer {

struct Job {
    Destination dest;
    std::string text;
};

namespace {

constexpr int LPSTAT_TIMEOUT_MS = 5000;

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
// most timeout_ms. The result is ok only when it ran and exited with 0.
RunResult run_capture(const std::vector<std::string>& argv, std::string& out, int timeout_ms) {
    out.clear();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return RunResult::failed;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return RunResult::failed;
    }
    if (pid == 0) {
        setsid();
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(fds[1], 1);
        dup2(null, 2);
        setenv("LC_ALL", "C", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    bool timed_out = false;
    char buf[1024];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, timeout_ms);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (timed_out) return RunResult::timed_out;
    return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? RunResult::ok : RunResult::failed;
}

std::string directory_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int errno_status(int err) {
    if (err == EIO) return STATUS_IO_ERROR;
    if (err == ENOSPC || err == EDQUOT) return STATUS_OUT_OF_PAPER;
    return 0;
}

// A file can take a job when it can be opened for appending, or when it does not exist yet
// and can be made (tried for real and taken back: permission bits alone do not tell, for
// instance for the superuser) on a file system with room.
int file_status(const std::string& path) {
    // Non-blocking, so that a FIFO nobody reads counts as a printer switched off.
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return STATUS_SELECTED;
    }
    if (errno != ENOENT) return errno_status(errno);
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno_status(errno);
    close(fd);
    unlink(path.c_str());
    struct statvfs fs;
    if (statvfs(directory_of(path).c_str(), &fs) == 0 && fs.f_bavail == 0)
        return STATUS_OUT_OF_PAPER;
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

int command_status(const std::string& command) {
    std::string word = command_word(command);
    if (word.empty() || !command_exists(word)) return 0;
    std::string base = base_name(word);
    if ((base != "lp" && base != "lpr") || !command_exists("lpstat")) return STATUS_SELECTED;

    std::string name = printer_of(command);
    if (name.empty()) return 0;
    std::string p, a;
    RunResult rp = run_capture({"lpstat", "-l", "-p", name}, p, LPSTAT_TIMEOUT_MS);
    if (rp == RunResult::timed_out) return STATUS_TIMEOUT;
    if (rp != RunResult::ok) return 0;
    RunResult ra = run_capture({"lpstat", "-a", name}, a, LPSTAT_TIMEOUT_MS);
    if (ra == RunResult::timed_out) return STATUS_TIMEOUT;
    if (ra != RunResult::ok) return 0;
    return parse_printer_state(p, a);
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int append_to_file(const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    bool ok = write_all(fd, text);
    if (close(fd) != 0) ok = false;
    return ok ? 0 : 1;
}

// The command gets the text on its standard input, and no terminal: what it says would land
// in the middle of the editor's screen.
int pipe_to_command(const std::string& command, const std::string& text) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return 1;
    }
    if (pid == 0) {
        setsid();
        signal(SIGPIPE, SIG_DFL);
        if (!START_DIR.empty() && chdir(START_DIR.c_str()) != 0) {
            // the start directory is gone: the command runs where the editor is
        }
        int null = open("/dev/null", O_RDWR);
        dup2(fds[0], 0);
        dup2(null, 1);
        dup2(null, 2);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[0]);
    // A command that stops reading early must not end the editor.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    bool ok = write_all(fds[1], text);
    close(fds[1]);
    sigaction(SIGPIPE, &old, nullptr);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return ok && WIFEXITED(st) && WEXITSTATUS(st) == 0 ? 0 : 1;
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

// ---------------------------------------------------------------- status
int status_of(const Destination& d) {
    switch (d.kind) {
        case Destination::file:
            return file_status(d.target);
        case Destination::command:
            return command_status(d.target);
        case Destination::none:
            break;
    }
    return 0;
}

int status() {
    return status_of(destination());
}

bool ready(int bits) {
    return (bits & STATUS_SELECTED) != 0 &&
           (bits & (STATUS_TIMEOUT | STATUS_IO_ERROR | STATUS_OUT_OF_PAPER)) == 0;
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

// ---------------------------------------------------------------- jobs
Job* open_job(const Destination& d) {
    if (d.kind == Destination::none) return nullptr;
    return new Job{d, {}};
}

Job* open_job() {
    return open_job(destination());
}

void write(Job* job, const char* text, size_t len) {
    if (!job) return;
    for (size_t i = 0; i < len; ++i) {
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
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, again);
        write(job, buf.data(), static_cast<size_t>(n));
    }
    va_end(again);
}

int close_job(Job* job) {
    if (!job) return 1;
    int result = job->dest.kind == Destination::file ? append_to_file(job->dest.target, job->text)
                                                     : pipe_to_command(job->dest.target, job->text);
    delete job;
    return result;
}

}  // namespace printer
