// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio.h"

#include <algorithm>
#include <cstring>

namespace radiosim {

namespace {
// Without the terminating zero, which never comes over the line.
constexpr int QUERY_LEN = sizeof radio::QUERY - 1;
constexpr int MAX_SENDS = 3;  // a block the PC refuses goes out again, at most this often

// The data length of a block command "1" to "6"; 0 for any other byte.
int block_length(uint8_t command) {
    const radio::Block* kind = radio::block_of(command);
    return kind ? kind->length : 0;
}
}  // namespace

std::vector<radio::BlockRef> read_plan(Faults::Order order) {
    std::vector<radio::BlockRef> plan = radio::image_plan();
    if (order == Faults::Order::reverse) std::reverse(plan.begin(), plan.end());
    if (order == Faults::Order::repeat) {
        // The options twice, and every tenth channel again right after itself.
        std::vector<radio::BlockRef> twice;
        for (const radio::BlockRef& b : plan) {
            twice.push_back(b);
            // Channel records 0, 10, 20 and so on come twice in a row, so the PC gets a block it
            // has already accepted.
            if (b.command == radio::OPTION_BLOCK.command ||
                (b.command == radio::CHANNEL_BLOCK.command && b.record % 10 == 0))
                twice.push_back(b);
        }
        plan = twice;
    }
    return plan;
}

// The image stays the caller's and must outlive the radio: written blocks land directly in it. The
// faults are a copy, which the radio uses up as it goes.
Radio::Radio(radio::Image& image, Faults faults, Send send)
    : image_(image), faults_(faults), send_(std::move(send)) {}

void Radio::send_text(const char* s) {
    for (; *s; ++s) send_(static_cast<uint8_t>(*s));
}

int Radio::patience_ms() const {
    switch (state_) {
        case State::block_in:
        case State::read_identity:  // the PC answers the request for it at once
            return BLOCK_GAP_MS;
        case State::read_answer:
            return ANSWER_PATIENCE_MS;
        case State::idle:
        case State::clone:
            break;
    }
    return -1;
}

void Radio::time_out() {
    // An idle radio stays idle; only a complete identity query brings it into clone mode.
    if (busy()) state_ = State::clone;
    block_.clear();
}

void Radio::answer_identity() {
    if (faults_.short_identity)
        send_text("RI6");
    else if (faults_.wrong_identity)
        send_text("RI718");
    else
        send_text(radio::IDENTITY);
    state_ = State::clone;
}

void Radio::receive(uint8_t byte) {
    // This comes before the search for the query, because the data of a block may hold any byte
    // value, the query's letters too.
    if (state_ == State::block_in) {
        block_.push_back(byte);
        // The 2 are the command in front and the checksum behind: a block with 16 data bytes is
        // complete at its 18th byte.
        if (static_cast<int>(block_.size()) == block_length(block_[0]) + 2) take_block();
        return;
    }
    // The identity query can come at any time the radio is not taking a block: the PC starts
    // over. Its letters are not commands (the "R" of "ARE" is no read request).
    if (query_pos_ > 0) {
        if (byte == static_cast<uint8_t>(radio::QUERY[query_pos_])) {
            if (++query_pos_ == QUERY_LEN) {
                query_pos_ = 0;
                answer_identity();
            }
            return;
        }
        // The byte that broke the match is not dropped: it goes on below, where it may start a new
        // query or be a command.
        query_pos_ = 0;
    }
    // While the PC's identity is awaited, this letter counts as one of its five characters
    // instead. In any other busy state it breaks off the exchange, so an unanswered block is not
    // sent again.
    if (byte == static_cast<uint8_t>(radio::QUERY[0]) && state_ != State::read_identity) {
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
                // The command stays at the front of the block, where the length and the kind are
                // looked up from it.
                block_.assign(1, byte);
                state_ = State::block_in;
            } else if (byte == radio::END) {
                state_ = State::idle;
                if (on_end) on_end();
            } else if (byte == radio::READ_REQUEST && !faults_.no_read) {
                start_read();
            }
            break;
        case State::read_identity:
            got_id_.push_back(static_cast<char>(byte));
            if (got_id_.size() == 5) {
                if (got_id_ == radio::IDENTITY)
                    send_block();
                else
                    state_ = State::clone;
            }
            break;
        case State::read_answer:
            if (byte == radio::ACCEPTED) {
                ++next_;
                attempts_ = 0;
                send_block();
            } else if (byte == radio::REFUSED && attempts_ < MAX_SENDS) {
                send_block();
            } else {
                state_ = State::clone;  // the PC gave up
            }
            break;
    }
}

void Radio::take_block() {
    state_ = State::clone;
    // Never null here: receive() starts a block only with a command that has a length.
    const radio::Block& kind = *radio::block_of(block_[0]);
    auto data = std::span<const uint8_t>(block_).subspan(1, kind.length);
    // The checksum covers the data alone, not the command in front of it.
    bool good = radio::checksum(data) == block_[kind.length + 1];
    int record = radio::record_of(kind, data);
    // A block that is bad anyway uses up one of the refusals too.
    if (faults_.refuse_blocks > 0) {
        --faults_.refuse_blocks;
        good = false;
    }
    if (!good || record < 0) {
        send_(radio::REFUSED);
    } else {
        std::copy(data.begin(), data.end(), image_.begin() + kind.at(record));
        // The owner saves the image before the PC hears that the block was accepted, so the PC
        // waits for as long as the saving takes.
        if (on_stored) on_stored();
        send_(radio::ACCEPTED);
    }
    // Only now, since the data above is a view into this buffer.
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
    send_(radio::IDENTITY_REQUEST);  // the radio asks who is reading it
    state_ = State::read_identity;
}

void Radio::send_block() {
    // Sends are counted here, repeated ones too. With early_q at 0 the end comes before any block;
    // at -1 it never matches, and the read runs to the end of the plan.
    if (next_ >= plan_.size() || sent_ == faults_.early_q) {
        send_(radio::END);
        state_ = State::clone;
        if (on_end) on_end();
        return;
    }
    const radio::BlockRef& b = plan_[next_];
    uint8_t data[radio::MAX_BLOCK_LENGTH];
    // A copy, so that the label fault changes what goes out and not the radio's memory.
    std::memcpy(data, image_.data() + b.offset, b.length);
    if (faults_.bad_label && b.command == '4') {
        data[0] = 0x00;
        data[1] = 0x40;
        // Switched off after one use, so a block sent again after a refusal has its right label.
        // The checksum is taken afterwards and fits the wrong label, which leaves the label as the
        // only fault.
        faults_.bad_label = false;
    }
    uint8_t sum = radio::checksum({data, static_cast<size_t>(b.length)});
    // Flipping some bits always gives a value other than the right one. The next send of the block
    // has a higher count and goes out unchanged.
    if (sent_ == faults_.bad_checksum_block && attempts_ == 0) sum ^= 0x5A;
    send_(b.command);
    for (int i = 0; i < b.length; ++i) send_(data[i]);
    send_(sum);
    ++attempts_;
    ++sent_;
    // The plan moves on only when the PC accepts the block; until then next_ still points at it
    // for another send.
    state_ = State::read_answer;
}

}  // namespace radiosim
