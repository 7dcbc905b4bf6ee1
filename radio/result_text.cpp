// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/result_text.h"

#include <cstdio>

#include "radio/value_text.h"

namespace radio {

namespace {

// Makes received bytes fit to stand between double quotes in a message. The quote and the
// backslash are escaped too, so an escape can't be mistaken for text: the bytes 52 49 05 (hex)
// give RI\x05, a quote gives \x22.
std::string printable(const std::string& s) {
    std::string out;
    // Taken as unsigned, since a byte from 0x80 up could otherwise be negative and %02X would
    // print eight digits, more than `hex` holds.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// What came in place of a good block, when a read broke off.
std::string broken_off(const Result& result) {
    switch (result.broke_off) {
        case BreakOff::bad_checksum:
            // The reader leaves the record of a damaged block at -1, so this names the kind only,
            // as in "block 4 (a channel)".
            return block_name(result.block) + " came with a wrong checksum";
        case BreakOff::short_block:
            return block_name(result.block) + " stopped before its checksum";
        case BreakOff::identity_request:
            return "the radio asked for the identity again";
        case BreakOff::silence:
            return "the radio sent nothing more (no good block, no end)";
        case BreakOff::no_command:
            return "the radio sent \"" + printable(result.answer) + "\", which is no command";
        case BreakOff::none:
            break;
    }
    // Reached with no cause set, the default of a Result; read_blocks() sets one on every pass
    // that takes no good block.
    return "the radio did not go on with a good block";
}

}  // namespace

std::string record_name(const BlockRef& block) {
    const Block* kind = block_of(block.command);
    if (!kind) return "no block";
    char text[32];
    switch (block.command) {
        case ALIGNMENT_BLOCK.command:
            return "alignment data";
        case FACTORY_BLOCK.command:
            return "factory data";
        case OPTION_BLOCK.command:
            return "options";
        case TAIL_BLOCK.command:
            return "tail";
        case CHANNEL_BLOCK.command:
            // Record -1 marks a block that was not placed; it must not reach the formatting below.
            if (block.record < 0 || block.record >= CH_COUNT) return "a channel";
            return channel_name(block.record, "CAL", "VFO", "channel %02d");
        case DIAL_BLOCK.command:
            if (block.record < 0 || block.record >= DIAL_COUNT) return "a dialer memory";
            // Records count from 0 and the printed memories from 1: record 2 is "dialer M3".
            std::snprintf(text, sizeof text, "dialer M%d", block.record + 1);
            return text;
        default:
            return "no block";
    }
}

std::string block_name(const BlockRef& block) {
    // The command is already a character, so it is printed as one; as a number, '4' would read 52.
    return "block " + std::string(1, static_cast<char>(block.command)) + " (" + record_name(block) +
           ")";
}

std::string describe(const Result& result) {
    switch (result.outcome) {
        case Outcome::done:
            return "done";
        case Outcome::line_error:
            return "line error: a byte did not go out or did not come back";
        case Outcome::no_identity:
            // identify() keeps only its last attempt's bytes: three after the first query and none
            // after the second count as no answer.
            if (!result.answer.empty())
                return "short answer: the radio answered the identity query with \"" +
                       printable(result.answer) + "\", " + std::to_string(result.answer.size()) +
                       " of the " + std::to_string(IDENTITY_SIZE) + " characters";
            return "no answer: the radio did not answer the identity query";
        case Outcome::wrong_radio:
            return "wrong radio: it answered \"" + printable(result.answer) + "\", expected \"" +
                   IDENTITY + "\"";
        case Outcome::refused:
            return block_name(result.block) + " refused or unanswered twice";
        case Outcome::read_not_started:
            return "no answer: the radio did not answer the read request";
        case Outcome::read_broken_off:
            // Counts blocks taken, not distinct records: one the radio sends twice counts twice.
            return "the read broke off after " + std::to_string(result.accepted) +
                   (result.accepted == 1 ? " block" : " blocks") + ": " + broken_off(result);
        case Outcome::bad_label:
            // The record is -1 here, so the command alone picks the wording.
            if (result.block.command == DIAL_BLOCK.command)
                return "bad block: a dialer block (5) with a memory number other than 1 to 9";
            return "bad block: a channel block (4) whose label names no channel";
        case Outcome::cancelled:
            return "cancelled";
    }
    // With no default case above, a compiler that checks enum switches can report an outcome left
    // without words.
    return "unknown result";
}

}  // namespace radio
