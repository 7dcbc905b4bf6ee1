// The radio's side of a read as arbitrary bytes: a cable on a pseudo-terminal echoes what the
// PC sends, answers the identity query, and after the read request "R" pours the input out as
// the radio's commands and blocks. The read must end (0 or 1) without a fault, and a read that
// failed must leave the tables and the file name alone.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/serial.h"
#include "trans/trans.h"

namespace {

int MASTER = -1;

void put(const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(MASTER, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void cable(const std::vector<uint8_t>& radio, std::atomic<bool>& stop) {
    bool identified = false, poured = false;
    while (!stop) {
        pollfd p{MASTER, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0) continue;
        uint8_t buf[256];
        ssize_t n = read(MASTER, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            put(&buf[i], 1);
            if (buf[i] == '?' && !identified) {
                identified = true;
                put(reinterpret_cast<const uint8_t*>("RI618"), 5);
            } else if (buf[i] == 'R' && identified && !poured) {
                poured = true;
                put(radio.data(), radio.size());
            }
        }
    }
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MASTER = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(MASTER);
    unlockpt(MASTER);
    setenv("QTEDIT_COM1", ptsname(MASTER), 1);
    serial::set_byte_timeout_ms(3);
    // Every read that succeeds would keep a backup: here they go nowhere.
    setenv("XDG_STATE_HOME", "/dev/null/qtedit-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 3000) return -1;
    platform::HeadlessBackend term;
    platform::set_backend(&term);
    kbd::reset();
    reset_editor_globals();
    set_chg_buff();
    EDITNAME = "mine.741";
    uint8_t before[CLONE_SIZE];
    set_clone_buff(before);
    term.type(key::SPACE);
    term.type(key::SPACE);
    for (int i = 0; i < 3; ++i) term.type(key::ENTER);

    std::vector<uint8_t> radio(data, data + size);
    std::atomic<bool> stop{false};
    std::thread line(cable, std::cref(radio), std::ref(stop));
    int16_t r = read_clone();
    stop = true;
    line.join();

    check(r == 0 || r == 1);
    if (r == 1) {
        uint8_t after[CLONE_SIZE];
        set_clone_buff(after);
        check(std::memcmp(before, after, CLONE_SIZE) == 0);
        check(EDITNAME == "mine.741");
    }
    platform::set_backend(nullptr);
    return 0;
}
