// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol with a radio behind its interface cable, as functions that return what
// happened and tell their progress through a callback. Nothing here shows anything: the
// editor's transfer dialog and the command line are front ends over these.
//
// The cable echoes every byte the PC sends; each is taken back, and one that does not come back
// is a line error. The blocks and the identity query go out whole and their echoes are taken
// after them, unless the line takes them byte at a time (radio::Echo); a block whose echoes
// differ from it and that then gets no answer is a line error too. A write: the PC leads,
// block by block, each twice at most until the radio answers "Y", then "Q". A read: after the
// request "R" the radio leads, sending its blocks in any order and as often as it likes,
// until its "Q". A transfer that ends badly drops what is still waiting to go out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "radio/image.h"
#include "radio/line.h"

namespace radio {

// The command and answer characters besides the block commands "1" to "6".
inline constexpr uint8_t READ_REQUEST = 'R';
inline constexpr uint8_t END = 'Q';
inline constexpr uint8_t ACCEPTED = 'Y';
inline constexpr uint8_t REFUSED = 'N';
inline constexpr uint8_t IDENTITY_REQUEST = '0';  // the radio asks who reads it

enum class Outcome {
    done,
    line_error,        // a byte did not go out, or its echo did not come back
    no_identity,       // two queries without a five-character answer
    wrong_radio,       // five characters that are not the identity (Result::answer)
    refused,           // write: a block refused or unanswered twice (Result::block)
    read_not_started,  // read: neither read request was answered with a command
    read_broken_off,   // read: the radio did not go on with a good block or end with "Q"
    bad_label,         // read: a good block with no place in the image (Result::block)
    cancelled,         // the progress callback asked to stop
};

// What the radio sent, after its last good block, in place of the next one, when a read broke
// off (the last such thing, where there were two).
enum class BreakOff {
    none,
    bad_checksum,      // a block whose checksum is wrong (Result::block names its kind)
    short_block,       // a block that stopped before its checksum came
    identity_request,  // the identity request, once more
    silence,           // nothing at all
    no_command,        // a byte that is no command (Result::answer)
};

struct Result {
    Outcome outcome = Outcome::done;
    // The block in hand when the transfer ended (command 0: none). For a block the reader
    // could not place, the record is -1.
    BlockRef block;
    // What the radio answered: wrong_radio's five characters, no_identity's fewer (empty when
    // nothing came), the byte of a read broken off on no command.
    std::string answer;
    int accepted = 0;                     // blocks the radio accepted (write) or the PC took (read)
    BreakOff broke_off = BreakOff::none;  // read_broken_off: why
    bool ok() const { return outcome == Outcome::done; }
};

enum class Step {
    sending,   // write: an attempt at the block begins
    accepted,  // write: the radio answered "Y"
    refused,   // write: the attempt got another answer or none
    taken,     // read: a good block is in the image; "Y" follows
    rejected,  // read: a damaged block (its record unknown, -1); "N" follows
};
struct Event {
    Step step;
    BlockRef block;
    int attempt = 0;  // write: 0 or 1
};
// Told of every step as it happens; returning false ends the transfer there (cancelled).
using Progress = std::function<bool(const Event&)>;

// Sends one byte and takes the cable's echo: false on a line error.
bool send_echoed(Line& line, uint8_t byte);
// Takes what the radio says as it comes up, if anything (one byte, waiting at most one
// time-out), and drops it.
void settle(Line& line);
// The identity query, twice at most until the radio answers with five characters, which must
// be the identity: done, line_error, no_identity or wrong_radio. A short answer after echoes
// that differed from the query is a line error at once.
Result identify(Line& line);

// Writes the image's blocks of the mode into the radio: settle, identify, the blocks of
// write_plan(mode), "Q".
Result write_radio(Line& line, ImageView image, WriteMode mode, const Progress& progress = {});
// Reads the radio: settle, identify, the read request, then the radio's blocks into `image`
// until its "Q". Each good block overwrites its place as it comes; what the radio did not
// send is left as it was (the caller clears the image first), and so is a broken read's.
Result read_radio(Line& line, ImageRef image, const Progress& progress = {});

}  // namespace radio
