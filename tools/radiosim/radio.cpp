#include "radio.h"

#include <algorithm>
#include <cstring>

namespace radiosim {

namespace {
constexpr const char QUERY[] = "ARE YOU READY ?";
constexpr const char IDENTITY[] = "RI618";
constexpr int QUERY_LEN = sizeof QUERY - 1;
constexpr int CHANNEL_BASE = 0x060, CHANNEL_SIZE = 32;
constexpr int DIAL_BASE = 0x5A0, DIAL_SIZE = 24;
constexpr int MAX_SENDS = 3;  // a block the PC refuses goes out again, at most this often
}  // namespace

int block_length(uint8_t command) {
    switch (command) {
        case '1':
            return 32;
        case '2':
            return 48;
        case '3':
            return 16;
        case '4':
            return 32;
        case '5':
            return 24;
        case '6':
            return 32;
        default:
            return 0;
    }
}

uint8_t block_checksum(const uint8_t* data, int length) {
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + data[i]);
    return static_cast<uint8_t>(~sum);
}

int channel_record(const uint8_t* label) {
    switch (label[0] & 0x0F) {
        case 0x0: {
            int hi = label[1] >> 4, lo = label[1] & 0x0F;
            if (hi > 9 || lo > 9) return -1;
            int n = hi * 10 + lo;
            return n < 40 ? n : -1;
        }
        case 0xC:
            return 40;
        case 0xA:
            return 41;
        default:
            return -1;
    }
}

std::vector<Block> read_plan(Faults::Order order) {
    std::vector<Block> plan = {{'1', 0x000, 32}, {'2', 0x020, 48}, {'3', 0x050, 16}};
    for (int i = 0; i < 42; ++i) plan.push_back({'4', CHANNEL_BASE + CHANNEL_SIZE * i, 32});
    for (int k = 0; k < 9; ++k) plan.push_back({'5', DIAL_BASE + DIAL_SIZE * k, 24});
    plan.push_back({'6', 0x678, 32});
    if (order == Faults::Order::reverse) std::reverse(plan.begin(), plan.end());
    if (order == Faults::Order::repeat) {
        // The options twice, and every tenth channel again right after itself.
        std::vector<Block> twice;
        for (const Block& b : plan) {
            twice.push_back(b);
            if (b.command == '3' || (b.command == '4' && (b.offset - CHANNEL_BASE) % 320 == 0))
                twice.push_back(b);
        }
        plan = twice;
    }
    return plan;
}

Radio::Radio(uint8_t (&image)[CLONE_SIZE], Faults faults, Send send)
    : image_(image), faults_(faults), send_(std::move(send)) {}

void Radio::send_text(const char* s) {
    for (; *s; ++s) send_(static_cast<uint8_t>(*s));
}

void Radio::time_out() {
    if (busy()) state_ = State::clone;
    block_.clear();
}

void Radio::answer_identity() {
    if (faults_.short_identity)
        send_text("RI6");
    else if (faults_.wrong_identity)
        send_text("RI718");
    else
        send_text(IDENTITY);
    state_ = State::clone;
}

void Radio::receive(uint8_t byte) {
    if (state_ == State::block_in) {
        block_.push_back(byte);
        if (static_cast<int>(block_.size()) == block_length(block_[0]) + 2) take_block();
        return;
    }
    // The identity query can come at any time the radio is not taking a block: the PC starts
    // over. Its letters are not commands (the "R" of "ARE" is no read request).
    if (query_pos_ > 0) {
        if (byte == static_cast<uint8_t>(QUERY[query_pos_])) {
            if (++query_pos_ == QUERY_LEN) {
                query_pos_ = 0;
                answer_identity();
            }
            return;
        }
        query_pos_ = 0;
    }
    if (byte == static_cast<uint8_t>(QUERY[0]) && state_ != State::read_identity) {
        if (state_ != State::idle) state_ = State::clone;
        query_pos_ = 1;
        return;
    }
    switch (state_) {
        case State::idle:
        case State::block_in:
            break;
        case State::clone:
            if (block_length(byte) > 0) {
                block_.assign(1, byte);
                state_ = State::block_in;
            } else if (byte == 'Q') {
                state_ = State::idle;
                if (on_end) on_end();
            } else if (byte == 'R' && !faults_.no_read) {
                start_read();
            }
            break;
        case State::read_identity:
            got_id_.push_back(static_cast<char>(byte));
            if (got_id_.size() == 5) {
                if (got_id_ == IDENTITY)
                    send_block();
                else
                    state_ = State::clone;
            }
            break;
        case State::read_answer:
            if (byte == 'Y') {
                ++next_;
                attempts_ = 0;
                send_block();
            } else if (byte == 'N' && attempts_ < MAX_SENDS) {
                send_block();
            } else {
                state_ = State::clone;  // the PC gave up
            }
            break;
    }
}

void Radio::take_block() {
    state_ = State::clone;
    int n = block_length(block_[0]);
    const uint8_t* data = block_.data() + 1;
    bool good = block_checksum(data, n) == block_[n + 1];
    int offset = -1;
    switch (block_[0]) {
        case '1':
            offset = 0x000;
            break;
        case '2':
            offset = 0x020;
            break;
        case '3':
            offset = 0x050;
            break;
        case '6':
            offset = 0x678;
            break;
        case '4': {
            int rec = channel_record(data);
            if (rec >= 0) offset = CHANNEL_BASE + CHANNEL_SIZE * rec;
            break;
        }
        case '5':
            if (data[0] >= 1 && data[0] <= 9) offset = DIAL_BASE + DIAL_SIZE * (data[0] - 1);
            break;
    }
    if (faults_.refuse_blocks > 0) {
        --faults_.refuse_blocks;
        good = false;
    }
    if (!good || offset < 0) {
        send_('N');
    } else {
        std::memcpy(image_ + offset, data, n);
        if (on_stored) on_stored();
        send_('Y');
    }
    block_.clear();
}

void Radio::start_read() {
    plan_ = read_plan(faults_.order);
    next_ = 0;
    sent_ = 0;
    attempts_ = 0;
    got_id_.clear();
    if (faults_.no_id_request) {
        send_block();
        return;
    }
    send_('0');  // the radio asks who is reading it
    state_ = State::read_identity;
}

void Radio::send_block() {
    if (next_ >= plan_.size() || sent_ == faults_.early_q) {
        send_('Q');
        state_ = State::clone;
        if (on_end) on_end();
        return;
    }
    const Block& b = plan_[next_];
    uint8_t data[48];
    std::memcpy(data, image_ + b.offset, b.length);
    if (faults_.bad_label && b.command == '4') {
        data[0] = 0x00;
        data[1] = 0x40;
        faults_.bad_label = false;
    }
    uint8_t sum = block_checksum(data, b.length);
    if (sent_ == faults_.bad_checksum_block && attempts_ == 0) sum ^= 0x5A;
    send_(b.command);
    for (int i = 0; i < b.length; ++i) send_(data[i]);
    send_(sum);
    ++attempts_;
    ++sent_;
    state_ = State::read_answer;
}

}  // namespace radiosim
