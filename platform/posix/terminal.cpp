// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend: the console shown on the controlling terminal in raw mode, on the
// alternate screen, with its input decoded into BIOS key words.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "platform/ms_left.h"
#include "platform/posix/keydecode.h"
#include "platform/posix/linuxcon.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/termwriter.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A lone ESC with nothing after it for this long is the Esc key. The rest of a sequence that
// has begun gets longer: its bytes normally come together, but a slow line may split them.
constexpr int ESC_WAIT_MS = 40;
constexpr int SEQUENCE_WAIT_MS = 400;
// How long the end waits for the terminal's answer to the start-up queries, so that the
// answer does not land in the shell.
constexpr int ANSWER_WAIT_MS = 200;

void (*emergency_hook)() = nullptr;
const char* refusal = "standard input and output must be a terminal";

// A terminal that says it cannot move the cursor (an editor's shell buffer, a printing
// terminal) would show the escape sequences as text. Without TERM the terminal is taken as
// xterm-compatible, which is what the bytes sent are.
bool can_show_the_screen() {
    const char* term = std::getenv("TERM");
    return !term || std::strcmp(term, "dumb") != 0;
}

class TerminalBackend final : public Backend {
public:
    bool open(const TerminalOptions& options);
    void close();

    void present(const con::Screen& screen) override;
    void wait_input(int timeout_ms, std::deque<Key>& keys) override;
    void wait_events(int timeout_ms, std::deque<Key>& keys, std::span<pollfd> watch) override;
    long long clock_seconds() override { return static_cast<long long>(std::time(nullptr)); }
    int ms_until_clock(long long second) override;
    void suspend() override;
    void resume() override;

private:
    // Which protocol tells us the Shift state of keys: asked on start, decided by the answers.
    enum class Protocol { ASKING, KITTY, MODIFY_OTHER_KEYS, NONE };

    void take();
    void set_raw_mode();
    void give_back(int when);
    std::string enter_sequence() const;
    std::string leave_sequence() const;
    void send(const std::string& bytes);
    void read_size();
    void redraw();
    struct Events {
        bool resized = false, continued = false, given_back = false;
    };
    Events drain_wake_pipe();
    void handle_events();
    bool poll_input(int timeout_ms, std::span<pollfd> watch = {});
    void decode(std::deque<Key>& keys);
    void console_key(Key& key);
    int partial_wait_ms() const;
    [[noreturn]] void terminal_gone();

    int fd_ = -1;
    int wake_fd_ = -1;
    bool open_ = false, suspended_ = false;
    bool gone_ = false;    // the terminal has hung up: nothing more is written
    bool ending_ = false;  // on the way out through terminal_gone
    bool linux_console_ = false;
    termios saved_{};
    TerminalOptions options_;
    TermWriter writer_;
    const con::Screen* last_screen_ = nullptr;
    bool too_small_ = false;
    int cols_ = 0, rows_ = 0;
    Protocol protocol_ = Protocol::NONE;
    std::string pending_;  // input bytes not decoded yet
    Clock::time_point last_input_{};
};

TerminalBackend the_terminal;

int TerminalBackend::ms_until_clock(long long second) {
    using namespace std::chrono;
    auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    long long left = static_cast<long long>(second) * 1000 - now;
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 86'400'000));
}

bool TerminalBackend::open(const TerminalOptions& options) {
    if (open_) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    if (!can_show_the_screen()) {
        refusal = "the terminal (TERM=dumb) cannot move the cursor to show the screen";
        return false;
    }
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0 || tcgetattr(fd_, &saved_) != 0) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    options_ = options;
    linux_console_ = is_linux_console(fd_);
    writer_ = TermWriter(linux_console_);
    protocol_ = linux_console_ ? Protocol::NONE : Protocol::ASKING;
    wake_fd_ = term_signals::install();
    open_ = true;
    take();
    return true;
}

std::string TerminalBackend::enter_sequence() const {
    std::string s = "\x1b[?1049h\x1b[?7l";  // alternate screen; no wrap at the right margin
    // Application keypad; xterm's Num Lock override (DECSET 1035) off, or its keypad would
    // still send plain digits while Num Lock is on.
    if (options_.application_keypad) s += "\x1b=\x1b[?1035l";
    if (linux_console_) return s;
    // Keys with Shift: the kitty protocol, pushed on the alternate screen's own stack, with
    // every key as an escape code (else Shift+Space would come as a plain Space) and the text
    // it typed (so that the characters of every keyboard layout come out right). While asking, the
    // query for its flags and the device attributes follow: a terminal that answers the attributes
    // but not the flags gets xterm's modifyOtherKeys instead.
    if (protocol_ == Protocol::ASKING || protocol_ == Protocol::KITTY) s += "\x1b[>25u";
    if (protocol_ == Protocol::ASKING) s += "\x1b[?u\x1b[c";
    if (protocol_ == Protocol::MODIFY_OTHER_KEYS) s += "\x1b[>4;2m";
    return s;
}

std::string TerminalBackend::leave_sequence() const {
    std::string s = "\x1b[m\x1b[?25h";
    if (linux_console_) {
        s += "\x1b[?0c";
    } else {
        s += "\x1b[0 q\x1b[<u\x1b[>4;0m";  // cursor shape, kitty flags, modifyOtherKeys
    }
    if (options_.application_keypad) s += "\x1b[?1035h\x1b>";
    s += "\x1b[?7h\x1b[?1049l";
    if (linux_console_) s += "\x1b[H\x1b[2J";  // no alternate screen there: leave it clean
    return s;
}

void TerminalBackend::take() {
    set_raw_mode();
    term_signals::arm(fd_, saved_, leave_sequence());
    send(enter_sequence());
    suspended_ = false;
    read_size();
    redraw();
}

void TerminalBackend::set_raw_mode() {
    termios raw = saved_;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSADRAIN, &raw);
}

// Gives the terminal back: `when` is TCSAFLUSH at the end (typed-ahead keys do not reach the
// shell) and TCSANOW where waiting for the output to drain could hang.
void TerminalBackend::give_back(int when) {
    term_signals::disarm();
    suspended_ = true;
    if (protocol_ == Protocol::ASKING && !gone_) {
        // Let the answers to the queries arrive here rather than in the shell.
        auto until = Clock::now() + std::chrono::milliseconds(ANSWER_WAIT_MS);
        std::deque<Key> dropped;
        while (protocol_ == Protocol::ASKING && !gone_ && poll_input(ms_left(until))) {
            drain_wake_pipe();
            decode(dropped);
        }
        if (protocol_ == Protocol::ASKING) protocol_ = Protocol::NONE;
    }
    if (!gone_) send(leave_sequence());
    tcsetattr(fd_, when, &saved_);
}

void TerminalBackend::close() {
    if (!open_) return;
    if (!suspended_) give_back(gone_ ? TCSANOW : TCSAFLUSH);
    term_signals::uninstall();
    ::close(fd_);
    fd_ = wake_fd_ = -1;
    open_ = false;
}

void TerminalBackend::suspend() {
    if (!open_ || suspended_) return;
    give_back(TCSADRAIN);
}

void TerminalBackend::resume() {
    if (!open_ || !suspended_) return;
    writer_.invalidate();
    take();
}

void TerminalBackend::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size() && !gone_) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            gone_ = true;
            if (!ending_) terminal_gone();
        }
    }
}

void TerminalBackend::read_size() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
    } else {
        cols_ = con::WIDTH;  // a terminal that does not say: take it as big enough
        rows_ = con::HEIGHT;
    }
    too_small_ = cols_ < con::WIDTH || rows_ < TermWriter::MIN_ROWS;
    writer_.set_terminal_rows(rows_);
}

void TerminalBackend::redraw() {
    writer_.invalidate();
    std::string out;
    if (too_small_)
        writer_.too_small_notice(cols_, rows_, out);
    else if (last_screen_)
        writer_.update(*last_screen_, out);
    send(out);
}

void TerminalBackend::present(const con::Screen& screen) {
    last_screen_ = &screen;
    if (!open_ || suspended_) return;
    handle_events();
    if (too_small_) return;
    std::string out;
    writer_.update(screen, out);
    if (!out.empty()) send(out);
}

// Empties the pipe of the signal handlers; returns which events were in it.
TerminalBackend::Events TerminalBackend::drain_wake_pipe() {
    Events e;
    char events[64];
    ssize_t n;
    while ((n = ::read(wake_fd_, events, sizeof events)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            e.resized |= events[i] == term_signals::RESIZED;
            e.continued |= events[i] == term_signals::CONTINUED;
            e.given_back |= events[i] == term_signals::GIVEN_BACK;
        }
    return e;
}

// Takes up what the signal handlers sent.
void TerminalBackend::handle_events() {
    auto [resized, continued, given_back] = drain_wake_pipe();
    if (term_signals::quit_requested() && !ending_) terminal_gone();
    if (suspended_) return;
    if (given_back) {
        take();  // back from a stop for which the terminal was given back
    } else if (continued) {
        set_raw_mode();  // whoever stopped us may have changed the modes, and the screen
        read_size();
        redraw();
    } else if (resized) {
        read_size();
        redraw();
    }
}

// Waits up to timeout_ms (-1: no limit) for input, a signal or one of `watch` and reads what
// came. Returns false when the time ran out with nothing.
bool TerminalBackend::poll_input(int timeout_ms, std::span<pollfd> watch) {
    // On the stack: this is every wait for a key. A command run watches four descriptors at most.
    constexpr size_t WATCH_MAX = 8;
    pollfd p[2 + WATCH_MAX] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    size_t watched = std::min(watch.size(), WATCH_MAX);
    std::copy_n(watch.begin(), watched, p + 2);
    int r = poll(p, 2 + watched, timeout_ms);
    for (size_t i = 0; i < watch.size(); ++i)
        watch[i].revents = r > 0 && i < watched ? p[2 + i].revents : 0;
    if (r < 0) return errno == EINTR;
    if (r == 0) return false;
    if (p[0].revents & POLLIN) {
        char buf[4096];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, static_cast<size_t>(n));
            last_input_ = Clock::now();
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            gone_ = true;  // end of input or EIO: the terminal has hung up
            terminal_gone();
        }
    } else if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        gone_ = true;
        terminal_gone();
    }
    return true;
}

// How long the bytes of an unfinished sequence may still wait for the rest, or -1.
int TerminalBackend::partial_wait_ms() const {
    if (pending_.empty()) return -1;
    bool lone_esc = pending_ == "\x1b" || pending_ == "\x1b\x1b";
    auto until = last_input_ + std::chrono::milliseconds(lone_esc ? ESC_WAIT_MS : SEQUENCE_WAIT_MS);
    return ms_left(until);
}

// What the Linux console's bytes cannot say: Shift (and with it Shift+Tab, the back-tab), and
// whether Num Lock was on for a keypad key in application keypad mode (off, the keypad digits
// and "." are the cursor keys, Ins, Del).
void TerminalBackend::console_key(Key& key) {
    if (!key.shift) key.shift = linux_shift_held(fd_);
    if (key.shift && key.word == key::TAB) key.word = key::BACK_TAB;
    if (!options_.application_keypad) return;
    if (is_keypad_numlock_word(key.word) && !linux_numlock_on(fd_)) key.word &= 0xFF00;
}

void TerminalBackend::decode(std::deque<Key>& keys) {
    KeyDecodeOptions opts{options_.application_keypad};
    bool at_end = partial_wait_ms() == 0;
    while (!pending_.empty()) {
        Decoded d = decode_key(pending_, opts, at_end);
        if (d.kind == Decoded::INCOMPLETE) break;
        pending_.erase(0, d.length ? d.length : 1);
        switch (d.kind) {
            case Decoded::KEY:
                if (linux_console_) console_key(d.key);
                if (!too_small_) keys.push_back(d.key);  // typed blind: dropped
                break;
            case Decoded::KITTY_REPLY:
                if (protocol_ == Protocol::ASKING) protocol_ = Protocol::KITTY;
                break;
            case Decoded::DEVICE_ATTRIBUTES:
                if (protocol_ == Protocol::ASKING) {
                    protocol_ = Protocol::MODIFY_OTHER_KEYS;
                    if (!suspended_) send("\x1b[>4;2m");
                }
                break;
            default:
                break;
        }
    }
}

void TerminalBackend::wait_input(int timeout_ms, std::deque<Key>& keys) {
    wait_events(timeout_ms, keys, {});
}

void TerminalBackend::wait_events(int timeout_ms, std::deque<Key>& keys, std::span<pollfd> watch) {
    if (!open_ || suspended_) {
        // Nothing to read: let the time pass (a bounded nap where none was set), never spin.
        if (timeout_ms != 0)
            poll(watch.data(), watch.size(), timeout_ms < 0 && watch.empty() ? 100 : timeout_ms);
        return;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    size_t before = keys.size();
    for (;;) {
        handle_events();
        decode(keys);
        if (keys.size() > before) return;
        int wait = timeout_ms < 0 ? -1 : ms_left(deadline);
        int partial = partial_wait_ms();
        bool partial_first = partial >= 0 && (wait < 0 || partial < wait);
        if (partial_first) wait = partial;
        bool came = poll_input(wait, watch);
        for (const pollfd& w : watch)
            if (w.revents) return;
        if (!came && !partial_first) return;  // the time ran out
    }
}

// The terminal is gone, or the program was told to end: the emergency hook once, the
// terminal given back as far as it still can be, and the end. Coming here again while ending
// (the hook waits for input on a dead terminal) ends at once.
void TerminalBackend::terminal_gone() {
    if (ending_) std::_Exit(1);
    ending_ = true;
    term_signals::cancel_quit_watchdog();
    if (emergency_hook) emergency_hook();
    close();
    std::exit(1);
}

}  // namespace

Backend* open_terminal(const TerminalOptions& options) {
    static bool registered = false;
    if (!the_terminal.open(options)) return nullptr;
    if (!registered) {
        std::atexit(close_terminal);
        registered = true;
    }
    return &the_terminal;
}

const char* terminal_refusal() {
    return refusal;
}

void close_terminal() {
    the_terminal.close();
}

void set_emergency_hook(void (*hook)()) {
    emergency_hook = hook;
    term_signals::set_last_words(hook);
}

}  // namespace platform
