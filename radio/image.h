// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's memory image and the one table of its blocks.
//
// The 1688 bytes travel as blocks, each one contiguous piece of the image: the PC writes
// blocks "1" to "5", a radio being read sends "1" to "6". This table is where the offsets and
// lengths are; the codec, the clone protocol, the hex dump and the simulated radio all take
// them from here, together with the block checksum, the channel labels by which a channel
// block finds its record, and the identity of the radio.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "radio/records.h"

namespace radio {

constexpr int IMAGE_SIZE = 1688;
using Image = std::array<uint8_t, IMAGE_SIZE>;
using ImageView = std::span<const uint8_t, IMAGE_SIZE>;
using ImageRef = std::span<uint8_t, IMAGE_SIZE>;

// The identity the radio answers the query with. The PC gives the same when the radio asks
// who is reading it, and it heads the channel data file.
inline constexpr char IDENTITY[] = "RI618";
constexpr int IDENTITY_SIZE = 5;
// The identity query the PC sends, without a terminator.
inline constexpr char QUERY[] = "ARE YOU READY ?";

// How a received block finds its record.
enum class Placement {
    fixed,      // one record, always in the same place
    by_label,   // a channel record: by the label in its first two bytes
    by_number,  // a dialer record: by the memory number 1 to 9 in its first byte
};

// One kind of block: its command character and the records it carries.
struct Block {
    uint8_t command;
    int offset;  // of record 0
    int length;  // the data bytes of one block: one record
    int count;   // records of this kind in the image
    Placement placement;
    constexpr int at(int record) const { return offset + length * record; }
    constexpr int end() const { return at(count); }
};

inline constexpr Block ALIGNMENT_BLOCK = {'1', 0x000, 32, 1, Placement::fixed};
inline constexpr Block FACTORY_BLOCK = {'2', 0x020, 48, 1, Placement::fixed};
inline constexpr Block OPTION_BLOCK = {'3', 0x050, 16, 1, Placement::fixed};
inline constexpr Block CHANNEL_BLOCK = {'4', 0x060, 32, CH_COUNT, Placement::by_label};
inline constexpr Block DIAL_BLOCK = {'5', 0x5A0, 24, DIAL_COUNT, Placement::by_number};
inline constexpr Block TAIL_BLOCK = {'6', 0x678, 32, 1, Placement::fixed};  // never written

// In image order; together they cover the image.
inline constexpr Block BLOCKS[] = {ALIGNMENT_BLOCK, FACTORY_BLOCK, OPTION_BLOCK,
                                   CHANNEL_BLOCK,   DIAL_BLOCK,    TAIL_BLOCK};
constexpr int MAX_BLOCK_LENGTH = 48;

static_assert(ALIGNMENT_BLOCK.offset == 0);
static_assert(ALIGNMENT_BLOCK.end() == FACTORY_BLOCK.offset);
static_assert(FACTORY_BLOCK.end() == OPTION_BLOCK.offset);
static_assert(OPTION_BLOCK.end() == CHANNEL_BLOCK.offset);
static_assert(CHANNEL_BLOCK.end() == DIAL_BLOCK.offset);
static_assert(DIAL_BLOCK.end() == TAIL_BLOCK.offset);
static_assert(TAIL_BLOCK.end() == IMAGE_SIZE);

// The kind of block a command character stands for; nullptr for any other byte.
const Block* block_of(uint8_t command);

// The block checksum: the complement of the 8-bit sum of the data bytes (the command is not
// summed). A block of zero bytes has the checksum 0xFF.
uint8_t checksum(std::span<const uint8_t> data);

// The first byte of a channel label: a memory channel, CAL, the VFO.
inline constexpr uint8_t LABEL_MEMORY = 0x0, LABEL_CAL = 0xC, LABEL_VFO = 0xA;
// The label of a channel record: 00 and the channel number in BCD for the memory channels
// (channel 23 is 00 23), 0C 00 for CAL, 0A 00 for the VFO. A priority channel is written the
// same way.
std::array<uint8_t, 2> channel_label(int channel);
// The record a channel block's label names, or -1. Only the low nibble of the first byte is
// judged: 0 says the second byte is a memory channel number in BCD, which must be two decimal
// digits below 40 (a byte such as 1A names no channel); C is CAL, A is the VFO; anything else
// names no channel.
int labelled_channel(uint8_t first, uint8_t second);
// The record a received block of this kind belongs to (0 for a fixed block), from its data;
// -1 when it has no place in the image.
int record_of(const Block& kind, std::span<const uint8_t> data);

// One block of a transfer: the kind, the record, and the bytes of the image it covers.
struct BlockRef {
    uint8_t command = 0;
    int record = 0;
    int offset = 0;
    int length = 0;
    bool operator==(const BlockRef&) const = default;
};
BlockRef block_ref(const Block& kind, int record);

// Which blocks a write sends: the option, channel and dialer blocks, or the alignment and
// factory blocks first and then those.
enum class WriteMode { channels, with_factory };
// In the order they go out: with_factory "1" and "2", then "3", "4" for records 0 to 41 and
// "5" for records 0 to 8 (52 or 54 blocks).
std::vector<BlockRef> write_plan(WriteMode mode);
// Every block of the image in image order, the tail too: what a radio sends when read (55).
std::vector<BlockRef> image_plan();

}  // namespace radio
