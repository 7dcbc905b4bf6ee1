// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/protocol.h"

#include <algorithm>
#include <cstring>

namespace radio {

namespace {

constexpr int ATTEMPTS = 2;        // of the query, of each written block, of the read request
constexpr uint8_t NOTHING = 0xFF;  // a command byte that did not come

Result ended(Outcome outcome, BlockRef block = {}, int accepted = 0) {
    Result r;
    r.outcome = outcome;
    r.block = block;
    r.accepted = accepted;
    return r;
}

bool tell(const Progress& progress, Step step, const BlockRef& block, int attempt = 0) {
    return !progress || progress(Event{step, block, attempt});
}

bool send_text(Line& line, const char* text) {
    for (const char* p = text; *p; ++p)
        if (!send_echoed(line, static_cast<uint8_t>(*p))) return false;
    return true;
}

// Up to n bytes, stopping at the first that does not come: how many came.
int receive_bytes(Line& line, uint8_t* into, int n) {
    int got = 0;
    while (got < n && line.receive(into[got])) ++got;
    return got;
}

enum class Echoed { same, differed, line_error };

// Sends the bytes and takes their echoes, in the line's way. Whole blocks: the bytes in one
// go, then as many echoes, compared with what went out. Byte at a time: each byte and then its
// echo, unseen. A lost echo can hide behind what the radio says next (taken for the last
// echo): then the echoes differ from the bytes, and the answer that then does not come is the
// line's fault, not the radio's.
Echoed send_and_take_echoes(Line& line, const uint8_t* bytes, size_t n) {
    if (line.echo_way == Echo::byte_at_a_time) {
        for (size_t i = 0; i < n; ++i)
            if (!send_echoed(line, bytes[i])) return Echoed::line_error;
        return Echoed::same;
    }
    if (!line.send_bytes(bytes, n)) return Echoed::line_error;
    bool differed = false;
    for (size_t i = 0; i < n; ++i) {
        uint8_t echo = 0;
        if (!line.receive(echo)) return Echoed::line_error;
        differed = differed || echo != bytes[i];
    }
    return differed ? Echoed::differed : Echoed::same;
}

enum class Sent { accepted, refused, line_error };

// One attempt at a block: the command, the data, the checksum, then the radio's answer.
Sent send_block(Line& line, ImageView image, const BlockRef& b) {
    auto data = image.subspan(b.offset, b.length);
    uint8_t wk[MAX_BLOCK_LENGTH + 2];
    wk[0] = b.command;
    std::copy(data.begin(), data.end(), wk + 1);
    wk[b.length + 1] = checksum(data);
    Echoed echoed = send_and_take_echoes(line, wk, static_cast<size_t>(b.length) + 2);
    if (echoed == Echoed::line_error) return Sent::line_error;
    uint8_t answer = 0;
    if (!line.receive(answer)) return echoed == Echoed::differed ? Sent::line_error : Sent::refused;
    return answer == ACCEPTED ? Sent::accepted : Sent::refused;
}

// The read request, twice at most, until the radio answers with a command: the identity
// request or a block.
bool start_read(Line& line, uint8_t& command, Outcome& failure) {
    for (int cnt = 0; cnt < ATTEMPTS; ++cnt) {
        if (!send_echoed(line, READ_REQUEST)) {
            failure = Outcome::line_error;
            return false;
        }
        if (!line.receive(command)) command = NOTHING;
        if (command == IDENTITY_REQUEST || block_of(command)) return true;
    }
    failure = Outcome::read_not_started;
    return false;
}

}  // namespace

bool send_echoed(Line& line, uint8_t byte) {
    uint8_t echo = 0;
    return line.send(byte) && line.receive(echo);
}

void settle(Line& line) {
    uint8_t dropped = 0;
    (void)line.receive(dropped);
}

Result identify(Line& line) {
    uint8_t wk[IDENTITY_SIZE] = {};
    const auto* query = reinterpret_cast<const uint8_t*>(QUERY);
    int cnt, got = 0;
    for (cnt = 0; cnt < ATTEMPTS; ++cnt) {
        Echoed echoed = send_and_take_echoes(line, query, sizeof QUERY - 1);
        if (echoed == Echoed::line_error) return ended(Outcome::line_error);
        got = receive_bytes(line, wk, IDENTITY_SIZE);
        if (got == IDENTITY_SIZE) break;
        if (echoed == Echoed::differed) return ended(Outcome::line_error);
    }
    if (cnt == ATTEMPTS) {
        Result r = ended(Outcome::no_identity);
        r.answer.assign(reinterpret_cast<const char*>(wk), got);  // the last, short answer
        return r;
    }
    if (std::memcmp(wk, IDENTITY, IDENTITY_SIZE) != 0) {
        Result r = ended(Outcome::wrong_radio);
        r.answer.assign(reinterpret_cast<const char*>(wk), IDENTITY_SIZE);
        return r;
    }
    return ended(Outcome::done);
}

namespace {

// After a fault the rest of a block may still wait to go out; it is not to follow the end.
Result dropping_unsent(Line& line, Result r) {
    if (!r.ok()) line.drop_unsent();
    return r;
}

Result write_blocks(Line& line, ImageView image, WriteMode mode, const Progress& progress) {
    settle(line);
    if (Result r = identify(line); !r.ok()) return r;
    int accepted = 0;
    for (const BlockRef& b : write_plan(mode)) {
        Sent sent = Sent::refused;
        for (int attempt = 0; attempt < ATTEMPTS && sent == Sent::refused; ++attempt) {
            if (!tell(progress, Step::sending, b, attempt))
                return ended(Outcome::cancelled, b, accepted);
            sent = send_block(line, image, b);
            if (sent == Sent::refused && !tell(progress, Step::refused, b, attempt))
                return ended(Outcome::cancelled, b, accepted);
        }
        if (sent == Sent::line_error) return ended(Outcome::line_error, b, accepted);
        if (sent == Sent::refused) return ended(Outcome::refused, b, accepted);
        ++accepted;
        if (!tell(progress, Step::accepted, b)) return ended(Outcome::cancelled, b, accepted);
    }
    if (!send_echoed(line, END)) return ended(Outcome::line_error, {}, accepted);
    return ended(Outcome::done, {}, accepted);
}

Result read_blocks(Line& line, ImageRef image, const Progress& progress) {
    settle(line);
    if (Result r = identify(line); !r.ok()) return r;
    uint8_t command = 0;
    Outcome failure = Outcome::done;
    if (!start_read(line, command, failure)) return ended(failure);

    // `cnt` counts the commands taken since the last good block. Only the radio's first
    // command is acted on with the count at 0, so one command that is not a good block (the
    // identity request, as a rule) may open the read; after that, anything but a good block
    // or "Q" ends it once the byte after it has come (or failed to).
    int accepted = 0;
    int cnt = 0;
    bool came = true;  // the command byte came (a byte 0xFF is not the same as none)
    Result broken = ended(Outcome::read_broken_off);  // why it broke off, should it
    auto fault = [&broken](BreakOff why, BlockRef block = {}, std::string answer = {}) {
        broken.broke_off = why;
        broken.block = block;
        broken.answer = std::move(answer);
    };
    while (cnt < ATTEMPTS) {
        if (command == END) return ended(Outcome::done, {}, accepted);
        if (command == IDENTITY_REQUEST) {
            fault(BreakOff::identity_request);
            if (!send_text(line, IDENTITY)) return ended(Outcome::line_error, {}, accepted);
        } else if (const Block* kind = block_of(command)) {
            BlockRef b{command, -1, -1, kind->length};  // placed only once it proves good
            uint8_t wk[MAX_BLOCK_LENGTH + 1] = {};
            int n = kind->length;
            int got = receive_bytes(line, wk, n + 1);
            auto data = std::span<const uint8_t>(wk, n);
            if (got < n + 1 || checksum(data) != wk[n]) {
                fault(got < n + 1 ? BreakOff::short_block : BreakOff::bad_checksum, b);
                if (!tell(progress, Step::rejected, b))
                    return ended(Outcome::cancelled, b, accepted);
                if (!send_echoed(line, REFUSED)) return ended(Outcome::line_error, b, accepted);
            } else {
                int record = record_of(*kind, data);
                if (record < 0) return ended(Outcome::bad_label, b, accepted);
                b = block_ref(*kind, record);
                std::copy(data.begin(), data.end(), image.begin() + b.offset);
                ++accepted;
                if (!tell(progress, Step::taken, b)) return ended(Outcome::cancelled, b, accepted);
                if (!send_echoed(line, ACCEPTED)) return ended(Outcome::line_error, b, accepted);
                cnt = 0;
            }
        } else if (came) {
            fault(BreakOff::no_command, {}, std::string(1, static_cast<char>(command)));
        } else {
            fault(BreakOff::silence);
        }
        came = line.receive(command);
        if (!came) command = NOTHING;
        ++cnt;
    }
    broken.accepted = accepted;
    return broken;
}

}  // namespace

Result write_radio(Line& line, ImageView image, WriteMode mode, const Progress& progress) {
    return dropping_unsent(line, write_blocks(line, image, mode, progress));
}

Result read_radio(Line& line, ImageRef image, const Progress& progress) {
    return dropping_unsent(line, read_blocks(line, image, progress));
}

}  // namespace radio
