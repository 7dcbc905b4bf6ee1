// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated cable: a pseudo-terminal whose other end the editor opens as its serial port.
// Every byte the PC sends comes back as the cable echoes it, then goes to the radio; what the
// radio says goes out to the PC. It can pace the bytes at the line's speed, one after another
// (a byte of the PC and its echo are one signal on the wire and take one byte time together;
// each byte of the radio takes one of its own), hold what goes to the PC as a USB adapter's
// latency timer does, and show the faults of a real line.
#pragma once

#include <cstdint>
#include <string>

namespace radiosim {

struct LineOptions {
    bool pace = false;
    int baud = 9600;
    bool no_echo = false;
    long silent_after = -1;  // after this many bytes to the PC (echoes too), nothing more
    long hangup_after = -1;  // after this many bytes from the PC, the line is cut
    long lose_echo = -1;     // the echo of this byte from the PC (0 = the first) never comes
    long wrong_echo = -1;    // the echo of this byte from the PC comes back changed
    // A USB adapter: what goes to the PC (echoes and the radio's bytes) waits in the adapter
    // and is passed up every latency_ms, or at once when a full packet is waiting. 0: at once.
    int latency_ms = 0;
    std::string trace;      // a file that gets every byte the PC sent
    std::string trace_out;  // a file that gets every byte sent to the PC (echoes too)
};

class Line {
public:
    explicit Line(LineOptions options) : options_(std::move(options)) {}
    ~Line();

    // Opens the pseudo-terminal; false with a reason when it cannot.
    bool open(std::string& why);
    const std::string& device() const { return device_; }
    // This program's own descriptor of the device (the line's far side, kept open).
    int own_end() const { return slave_; }

    // Waits up to timeout_ms for a byte from the PC (the echo already given); returns false
    // when none came. `cut` turns true when the line has been cut (the hang-up fault).
    bool receive(uint8_t& byte, int timeout_ms, bool& cut);
    // Sends a byte of the radio.
    void send(uint8_t byte);
    // Waits until the PC has read every byte sent to it (up to timeout_ms); false when it has
    // not. Leaving earlier would hang up the line under bytes still on their way.
    bool wait_taken(int timeout_ms);

    // The bytes a USB adapter passes up at once when they are waiting, without waiting for its
    // latency timer: a full packet (64 bytes less the two of the modem status).
    static constexpr int FULL_PACKET = 62;

private:
    void pass_line_time();  // one byte's time on the wire, when pacing
    long long byte_ns() const;
    // A byte to the PC; own_time: it takes a byte time of its own on the wire (an echo
    // does not).
    void put(uint8_t byte, bool own_time);
    // Hands bytes to the PC's side of the line.
    void deliver(const uint8_t* bytes, int n);
    // The adapter: what it holds goes up when its timer runs out (at a multiple of the
    // latency since the last packet) or when a packet is full.
    void pass_held();
    void pass_due();  // passes what is held when the timer has run out
    long long next_tick_ns() const;
    // Waits until `ns`, the adapter's timer running meanwhile.
    void wait_until(long long ns);

    LineOptions options_;
    int master_ = -1;
    int slave_ = -1;  // kept open, so the line stays up between the editor's runs
    int trace_fd_ = -1;
    int trace_out_fd_ = -1;
    std::string device_;
    long received_ = 0;           // bytes from the PC
    long returned_ = 0;           // bytes to the PC
    long long line_free_ns_ = 0;  // when the wire is next free (pacing)
    uint8_t pending_[256];
    int pending_len_ = 0, pending_pos_ = 0;
    uint8_t held_[FULL_PACKET];  // in the adapter, on the way to the PC
    int held_len_ = 0;
    long long tick_ns_ = 0;  // when the adapter's timer last ran out or a packet went up
};

}  // namespace radiosim
