// SPDX-License-Identifier: GPL-3.0-or-later
// A clone line in memory, to drive the protocol without a port: every byte the PC sends comes
// back as the cable's echo and then goes to `radio`, which may answer with bytes of its own
// (say). A receive with nothing waiting is a time-out, at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "radio/line.h"

class MemoryLine : public radio::Line {
public:
    // What the other end does with each byte the PC sent (after the echo).
    std::function<void(uint8_t)> radio;
    bool echo = true;
    // The echo of the PC's byte of this number (0 = the first) does not come; comes changed.
    long lost_echo = -1, wrong_echo = -1;
    // Every byte the PC sent.
    std::string sent;
    // How often the protocol dropped what was still to go out.
    int drops = 0;

    void say(std::string_view bytes) {
        incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    }

    bool send(uint8_t byte) override {
        long number = static_cast<long>(sent.size());
        sent += static_cast<char>(byte);
        if (echo && number != lost_echo)
            incoming_.push_back(number == wrong_echo ? static_cast<uint8_t>(byte ^ 0x01) : byte);
        if (radio) radio(byte);
        return true;
    }
    void drop_unsent() override { ++drops; }
    bool receive(uint8_t& byte) override {
        byte = 0;
        if (incoming_.empty()) return false;
        byte = incoming_.front();
        incoming_.pop_front();
        return true;
    }

private:
    std::deque<uint8_t> incoming_;
};
