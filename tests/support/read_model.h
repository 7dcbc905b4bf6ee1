// SPDX-License-Identifier: GPL-3.0-or-later
// How a read of a radio must go, worked out from the rules of the clone protocol alone, for a
// radio that says what a talk holds (support/radio_talk.h): every byte the PC sends, the
// progress it reports, where each good block lands and how the read ends. The read fuzz target
// and the test of its seeds hold read_radio to it.
//
// The rules: the PC takes one byte as the radio comes up and drops it. It asks for the
// identity, twice at most, until five bytes come, which must be "RI618". It sends "R", twice
// at most, until the radio answers with "0" (the radio asks for the PC's identity) or a block
// command "1" to "6"; a byte that does not come counts as 0xFF. From there the radio leads:
// "0" is answered with "RI618"; a block is its data and a checksum, the complement of the
// data's 8-bit sum; a good one is put in its place and answered "Y", a damaged or short one
// "N"; "Q" ends the read. Any other byte is no command. Each command taken counts one, a good
// block sets the count back to 0, and the read is broken off when the count reaches two; it
// then says what the last command taken was (a damaged or short block and its kind, the
// identity request, nothing, or the byte that is no command). A short identity answer is
// kept as it came.
// Every byte the PC sends must come back as the cable's echo, or the line has failed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "radio/image.h"
#include "radio/protocol.h"
#include "support/radio_talk.h"

namespace talk {

struct ReadModel {
    radio::Outcome outcome = radio::Outcome::done;
    std::string sent;                  // every byte the PC sends
    std::vector<radio::Event> events;  // the progress reports
    radio::Image image{};
    int accepted = 0;
    radio::BlockRef block;  // the block in hand at the end
    std::string answer;     // wrong_radio: the five bytes; no_identity: the fewer that came
    radio::BreakOff broke_off = radio::BreakOff::none;
};

namespace model {

// Where a good block goes: its record and its bytes in the image, record -1 when nowhere.
struct Place {
    int record = -1;
    int offset = -1;
};

inline int block_length(uint8_t command) {
    switch (command) {
        case '1':
            return 32;  // alignment data
        case '2':
            return 48;  // factory data
        case '3':
            return 16;  // option settings
        case '4':
            return 32;  // one channel record
        case '5':
            return 24;  // one auto-dialer record
        case '6':
            return 32;  // the tail
        default:
            return 0;
    }
}

inline Place place_of(uint8_t command, const uint8_t* data) {
    switch (command) {
        case '1':
            return {0, 0x000};
        case '2':
            return {0, 0x020};
        case '3':
            return {0, 0x050};
        case '6':
            return {0, 0x678};
        case '4': {
            // By its label, of which only the low nibble of the first byte counts: 0, then
            // the channel number 00 to 39 in BCD; C the CAL channel (40); A the VFO (41).
            int kind = data[0] & 0x0F, tens = data[1] >> 4, units = data[1] & 0x0F;
            int channel = -1;
            if (kind == 0x0 && tens <= 9 && units <= 9 && tens * 10 + units < 40)
                channel = tens * 10 + units;
            if (kind == 0xC) channel = 40;
            if (kind == 0xA) channel = 41;
            return channel < 0 ? Place{} : Place{channel, 0x060 + 32 * channel};
        }
        case '5': {
            int memory = data[0];  // 1 to 9
            return memory < 1 || memory > 9 ? Place{}
                                            : Place{memory - 1, 0x5A0 + 24 * (memory - 1)};
        }
        default:
            return {};
    }
}

class Run {
public:
    Run(std::string_view bytes, const radio::Image& start) : talk_(bytes) { m_.image = start; }

    ReadModel read() {
        uint8_t b = 0;
        (void)talk_.next(b);  // what the radio says as it comes up
        if (!identify()) return m_;
        uint8_t command = 0;
        if (!start(command)) return m_;
        int count = 0;
        bool came = true;
        radio::BreakOff why = radio::BreakOff::none;
        radio::BlockRef damaged;
        std::string stray;
        while (count < 2) {
            if (command == 'Q') {
                ends(radio::Outcome::done);
                return m_;
            }
            damaged = {};
            stray.clear();
            if (command == '0') {
                why = radio::BreakOff::identity_request;
                if (!sends("RI618")) {
                    ends(radio::Outcome::line_error);
                    return m_;
                }
            } else if (int n = block_length(command); n > 0) {
                if (!take_block(command, n, count, why, damaged)) return m_;
            } else if (came) {
                why = radio::BreakOff::no_command;
                stray = std::string(1, static_cast<char>(command));
            } else {
                why = radio::BreakOff::silence;
            }
            uint8_t b = 0;
            came = talk_.next(b);
            command = came ? b : 0xFF;
            ++count;
        }
        ends(radio::Outcome::read_broken_off, damaged);
        m_.broke_off = why;
        m_.answer = stray;
        return m_;
    }

private:
    bool sends(std::string_view bytes) {
        for (char c : bytes) {
            if (talk_.cable_out()) return false;
            m_.sent += c;
        }
        return true;
    }
    uint8_t receive_command() {
        uint8_t b = 0;
        return talk_.next(b) ? b : 0xFF;
    }
    // Sets how the read ended; false, for the steps that end it.
    bool ends(radio::Outcome outcome, radio::BlockRef block = {}) {
        m_.outcome = outcome;
        m_.block = block;
        return false;
    }
    // A progress report; false when the user gave up.
    bool reports(radio::Step step, radio::BlockRef block) {
        m_.events.push_back(radio::Event{step, block, 0});
        return !talk_.user_stopped() || ends(radio::Outcome::cancelled, block);
    }

    bool identify() {
        std::string answer;
        for (int attempt = 0; attempt < 2 && answer.size() < 5; ++attempt) {
            if (!sends("ARE YOU READY ?")) return ends(radio::Outcome::line_error);
            answer.clear();
            uint8_t b = 0;
            while (answer.size() < 5 && talk_.next(b)) answer += static_cast<char>(b);
        }
        if (answer.size() < 5) {
            m_.answer = answer;
            return ends(radio::Outcome::no_identity);
        }
        if (answer != "RI618") {
            m_.answer = answer;
            return ends(radio::Outcome::wrong_radio);
        }
        return true;
    }

    bool start(uint8_t& command) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!sends("R")) return ends(radio::Outcome::line_error);
            command = receive_command();
            if (command >= '0' && command <= '6') return true;
        }
        return ends(radio::Outcome::read_not_started);
    }

    // False when the read ends with this block. A damaged one is `why` the read may break off.
    bool take_block(uint8_t command, int n, int& count, radio::BreakOff& why,
                    radio::BlockRef& damaged) {
        uint8_t wk[64] = {};
        int got = 0;
        while (got < n + 1 && talk_.next(wk[got])) ++got;
        uint8_t sum = 0;
        for (int i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + wk[i]);
        radio::BlockRef unplaced{command, -1, -1, n};
        if (got < n + 1 || static_cast<uint8_t>(~sum) != wk[n]) {
            why = got < n + 1 ? radio::BreakOff::short_block : radio::BreakOff::bad_checksum;
            damaged = unplaced;
            if (!reports(radio::Step::rejected, unplaced)) return false;
            if (!sends("N")) return ends(radio::Outcome::line_error, unplaced);
            return true;
        }
        Place p = place_of(command, wk);
        if (p.record < 0) return ends(radio::Outcome::bad_label, unplaced);
        for (int i = 0; i < n; ++i) m_.image[p.offset + i] = wk[i];
        ++m_.accepted;
        radio::BlockRef placed{command, p.record, p.offset, n};
        if (!reports(radio::Step::taken, placed)) return false;
        if (!sends("Y")) return ends(radio::Outcome::line_error, placed);
        count = 0;
        return true;
    }

    Talk talk_;
    ReadModel m_;
};

}  // namespace model

inline ReadModel model_read(std::string_view talk_bytes, const radio::Image& start) {
    return model::Run(talk_bytes, start).read();
}

}  // namespace talk
