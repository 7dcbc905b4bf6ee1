// SPDX-License-Identifier: GPL-3.0-or-later
// File selector in large directories: the time from calling the selector to its first wait
// for a key (reading, sorting and drawing the list), and the time per Down and per PgDn while
// the list scrolls, in directories of 1,000, 10,000 and 100,000 matching files. The screen goes
// through the terminal writer as it would to a terminal, so its cost is in the figures.
// Built and run by bench/file_selector.sh.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "filesel/filesel.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/posix/termwriter.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Done {};

// Hands the selector one key at each wait and notes when each wait began; ends the run by
// throwing once the keys are used up.
class TimedKeys : public platform::Backend {
public:
    explicit TimedKeys(std::vector<uint16_t> keys) : keys_(std::move(keys)) {}
    void present(const con::Screen& screen) override {
        out_.clear();
        writer_.update(screen, out_);
        bytes_ += out_.size();
    }
    void wait_input(int timeout_ms, std::deque<platform::Key>& keys) override {
        if (timeout_ms == 0) return;
        waits_.push_back(Clock::now());
        if (waits_.size() == 1) bytes_at_first_wait_ = bytes_;
        if (next_ == keys_.size()) throw Done{};
        keys.push_back({keys_[next_++], false});
    }
    // The file selector watches no descriptor.
    void wait_events(int timeout_ms, std::deque<platform::Key>& keys, std::span<pollfd>) override {
        wait_input(timeout_ms, keys);
    }
    long long clock_seconds() override { return 0; }
    const std::vector<Clock::time_point>& waits() const { return waits_; }
    // Bytes sent to the terminal after the list was first shown.
    size_t bytes_since_first_wait() const { return bytes_ - bytes_at_first_wait_; }

private:
    std::vector<uint16_t> keys_;
    size_t next_ = 0;
    std::vector<Clock::time_point> waits_;
    platform::TermWriter writer_;
    std::string out_;
    size_t bytes_ = 0, bytes_at_first_wait_ = 0;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Run {
    double open_ms = 0;     // to the first wait for a key
    double per_key_ms = 0;  // from the first wait to the last, per key
    double bytes_per_key = 0;
};

// One run of the selector on `dir` with `count` presses of `key`.
Run run(const std::string& dir, uint16_t key, int count) {
    TimedKeys term(std::vector<uint16_t>(count, key));
    platform::set_backend(&term);
    kbd::reset();
    con::screen() = {};
    std::string name = dir + "/*.741";
    Clock::time_point start = Clock::now();
    try {
        file_select(" Load CH Data", name, 0);
    } catch (const Done&) {
    }
    platform::set_backend(nullptr);
    const auto& w = term.waits();
    Run r;
    r.open_ms = ms(w.front() - start);
    if (count > 0) {
        r.per_key_ms = ms(w.back() - w.front()) / count;
        r.bytes_per_key = static_cast<double>(term.bytes_since_first_wait()) / count;
    }
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A directory of `n` matching files and a few others, as a technician's archive has.
std::string make_directory(const std::string& top, int n) {
    std::string dir = top + "/d" + std::to_string(n);
    mkdir(dir.c_str(), 0755);
    for (int i = 0; i < n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/site_%06d.741", dir.c_str(), i);
        int fd = open(name, O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || write(fd, "RI618", 5) != 5) {
            std::perror(name);
            std::exit(1);
        }
        close(fd);
    }
    for (int i = 0; i < 10; ++i) mkdir((dir + "/sub" + std::to_string(i)).c_str(), 0755);
    return dir;
}

}  // namespace

int main() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/qtedit-bench-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const int REPEAT = 7;
    std::printf("file selector, median of %d runs (the directory in the page cache)\n", REPEAT);
    std::printf("%10s %10s %12s %12s %12s\n", "entries", "open ms", "Down ms/key", "PgDn ms/key",
                "bytes/PgDn");
    for (int n : {1000, 10000, 100000}) {
        std::string dir = make_directory(tmpl, n);
        std::vector<double> open, down, pgdn, bytes;
        for (int i = 0; i < REPEAT; ++i) {
            Run d = run(dir, key::DOWN, std::min(2000, n));  // from the tenth row each scrolls
            Run p = run(dir, key::PGDN, std::min(2000, n / 10 - 1));
            open.push_back(d.open_ms);
            open.push_back(p.open_ms);
            down.push_back(d.per_key_ms);
            pgdn.push_back(p.per_key_ms);
            bytes.push_back(p.bytes_per_key);
        }
        std::printf("%10d %10.1f %12.4f %12.4f %12.0f\n", n + 11, median(open), median(down),
                    median(pgdn), median(bytes));
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return 0;
}
