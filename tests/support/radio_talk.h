// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's side of a read written down as one string of bytes: how the read fuzz target
// takes its input, and how its seeds are made. Each byte is one the radio sends, in the order
// the PC comes to receive them, except for a mark (0xFF) and the byte after it:
//
//   FF FF   the radio sends 0xFF
//   FF 00   nothing comes this time: the PC's wait runs out (the radio goes on afterwards)
//   FF 01   the user gives up: the next progress report the PC makes is answered "stop"
//   FF xx   any other: the cable is pulled here, and from here nothing goes out or comes in
//
// When the bytes run out the radio says nothing more, but the cable still echoes. The PC's
// own bytes are not written down: the cable echoes each one at once, before anything the
// radio says.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "radio/protocol.h"
#include "support/memory_line.h"

namespace talk {

constexpr uint8_t MARK = 0xFF;
constexpr uint8_t MARKED_FF = 0xFF;
constexpr uint8_t SILENCE = 0x00;
constexpr uint8_t USER_STOPS = 0x01;
constexpr uint8_t CABLE_PULLED = 0x02;  // as any other byte after the mark

// Reads what the radio says, one receive at a time.
class Talk {
public:
    explicit Talk(std::string_view bytes) : bytes_(bytes) {}

    // The radio's next byte: false when nothing comes (a time-out, the end, a pulled cable).
    bool next(uint8_t& byte) {
        byte = 0;
        while (!pulled_ && pos_ < bytes_.size()) {
            uint8_t b = static_cast<uint8_t>(bytes_[pos_++]);
            if (b != MARK) {
                byte = b;
                return true;
            }
            if (pos_ == bytes_.size()) break;  // a mark at the very end: the end
            switch (static_cast<uint8_t>(bytes_[pos_++])) {
                case MARKED_FF:
                    byte = 0xFF;
                    return true;
                case SILENCE:
                    return false;
                case USER_STOPS:
                    stop_ = true;
                    continue;
                default:
                    pulled_ = true;
            }
        }
        return false;
    }
    bool pulled() const { return pulled_; }
    // Whether the cable is out as the PC sends: pulled already, or the talk stands at the mark
    // that pulls it (it came out after the radio's last byte, before the PC's next).
    bool cable_out() {
        if (!pulled_ && pos_ + 1 < bytes_.size() && static_cast<uint8_t>(bytes_[pos_]) == MARK) {
            uint8_t what = static_cast<uint8_t>(bytes_[pos_ + 1]);
            if (what != MARKED_FF && what != SILENCE && what != USER_STOPS) {
                pulled_ = true;
                pos_ += 2;
            }
        }
        return pulled_;
    }
    // Whether the user gave up since this was last asked.
    bool user_stopped() {
        bool s = stop_;
        stop_ = false;
        return s;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    bool pulled_ = false;
    bool stop_ = false;
};

// The cable between the PC and a radio that says what `talk` holds. `sent` keeps every byte
// the PC got out.
class TalkLine : public MemoryLine {
public:
    explicit TalkLine(Talk& talk) : talk_(talk) {}
    bool send(uint8_t byte) override { return !talk_.cable_out() && MemoryLine::send(byte); }
    bool receive(uint8_t& byte) override {
        if (talk_.pulled()) {
            byte = 0;
            return false;
        }
        return MemoryLine::receive(byte) || talk_.next(byte);  // the echo first
    }

private:
    Talk& talk_;
};

// A read of a radio that says `bytes`, into `image`: how it ended, every byte the PC sent and
// the progress it reported (answered "stop" where the talk has the user give up).
struct PlayedRead {
    radio::Result result;
    std::string sent;
    std::vector<radio::Event> events;
};
inline PlayedRead play_read(std::string_view bytes, radio::ImageRef image) {
    Talk said(bytes);
    TalkLine line(said);
    PlayedRead played;
    played.result = radio::read_radio(line, image, [&](const radio::Event& e) {
        played.events.push_back(e);
        return !said.user_stopped();
    });
    played.sent = line.sent;
    return played;
}

// Writes a radio's side of a read down.
class Script {
public:
    Script& says(std::string_view text) {
        for (char c : text) byte(static_cast<uint8_t>(c));
        return *this;
    }
    Script& byte(uint8_t b) {
        bytes_ += static_cast<char>(b);
        if (b == MARK) bytes_ += static_cast<char>(MARKED_FF);
        return *this;
    }
    Script& silence() { return marked(SILENCE); }
    Script& user_stops() { return marked(USER_STOPS); }
    Script& cable_pulled() { return marked(CABLE_PULLED); }
    // A block as the radio sends it: the command, the data, and the complement of their sum.
    Script& block(uint8_t command, std::span<const uint8_t> data) {
        return block_summed(command, data, 0);
    }
    // The same with a checksum that is off by one.
    Script& damaged_block(uint8_t command, std::span<const uint8_t> data) {
        return block_summed(command, data, 1);
    }
    const std::string& bytes() const { return bytes_; }

private:
    Script& marked(uint8_t what) {
        bytes_ += static_cast<char>(MARK);
        bytes_ += static_cast<char>(what);
        return *this;
    }
    Script& block_summed(uint8_t command, std::span<const uint8_t> data, uint8_t off) {
        byte(command);
        uint8_t sum = 0;
        for (uint8_t b : data) {
            byte(b);
            sum = static_cast<uint8_t>(sum + b);
        }
        return byte(static_cast<uint8_t>(~sum + off));
    }

    std::string bytes_;
};

}  // namespace talk
