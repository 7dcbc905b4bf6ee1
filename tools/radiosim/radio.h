// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's side of the clone protocol: a radio in clone mode behind the interface cable.
// It answers the identity query, takes the blocks the PC writes into its memory image, and on
// "R" sends its own image block by block. Bytes come in through receive(); what the radio says
// goes out through the send function. The cable's echo is not the radio's business (the line
// does it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "radio/image.h"
#include "radio/protocol.h"

namespace radiosim {

// The faults a test or a curious user can switch on.
struct Faults {
    bool wrong_identity = false;  // answers the query with "RI718"
    bool short_identity = false;  // answers the query with "RI6" only
    int refuse_blocks = 0;        // answers this many written blocks with "N"
    int bad_checksum_block = -1;  // read: this block (0 = the first one sent) goes out once
                                  // with a wrong checksum
    bool bad_label = false;       // read: the first channel block is labelled 00 40
    enum class Order { normal, reverse, repeat } order = Order::normal;
    int early_q = -1;            // read: "Q" after this many blocks
    bool no_read = false;        // read: "R" goes unanswered
    bool no_id_request = false;  // read: starts with its first block, without asking "0"
};

// How long the radio waits for the next byte of a block it is taking, or for the identity it
// asked the PC for in a read: longer than any gap a PC leaves there (one that sends a byte at a
// time behind a USB adapter holding each byte 16 ms leaves about 20 ms; a busy machine more),
// and shorter than the PC's wait for the answer to its identity query (a second), so that a PC
// that starts over after an exchange broken off finds the radio ready at its second query at
// the latest.
constexpr int BLOCK_GAP_MS = 500;
// How long it waits for the PC's answer to a block it sent.
constexpr int ANSWER_PATIENCE_MS = 3000;

// The blocks a radio sends when it is read, in the order the faults ask for.
std::vector<radio::BlockRef> read_plan(Faults::Order order);

class Radio {
public:
    using Send = std::function<void(uint8_t)>;
    Radio(radio::Image& image, Faults faults, Send send);

    void receive(uint8_t byte);
    // How long the radio waits for the PC's next byte before it gives up what it is doing
    // (time_out); -1 while it waits for nothing.
    int patience_ms() const;
    // Nothing came for that long: a radio in clone mode gives up what it was waiting for (a
    // half-received block, an answer) and is ready for the next identity query.
    void time_out();
    // True while the radio waits for the PC in the middle of an exchange.
    bool busy() const { return state_ != State::idle && state_ != State::clone; }
    // Set when a written block was stored (the owner keeps the image file up to date).
    std::function<void()> on_stored;
    // Called when a transfer reached its end ("Q" from the PC, or the radio's own after a read).
    std::function<void()> on_end;

private:
    enum class State { idle, clone, block_in, read_identity, read_answer };

    void answer_identity();
    void take_block();
    void start_read();
    void send_block();
    void send_text(const char* s);

    radio::Image& image_;
    Faults faults_;
    Send send_;
    State state_ = State::idle;
    int query_pos_ = 0;           // how much of the identity query has come in a row
    std::vector<uint8_t> block_;  // a block being received: command, data, checksum
    std::vector<radio::BlockRef> plan_;
    size_t next_ = 0;     // the block of the plan being sent
    int sent_ = 0;        // blocks sent in this read
    int attempts_ = 0;    // sends of the present block
    std::string got_id_;  // the PC's identity during a read
};

}  // namespace radiosim
