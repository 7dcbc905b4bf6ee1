// SPDX-License-Identifier: GPL-3.0-or-later
// The block table: where the blocks lie, which a write sends, the checksum, and where a
// received block goes (the channel labels and the dialer numbers).
#include "radio/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using radio::BlockRef;

TEST(BlockTable, BlocksLieWhereTheImageHasThem) {
    struct Row {
        char command;
        int offset, length, count;
    } rows[] = {{'1', 0x000, 32, 1},  {'2', 0x020, 48, 1}, {'3', 0x050, 16, 1},
                {'4', 0x060, 32, 42}, {'5', 0x5A0, 24, 9}, {'6', 0x678, 32, 1}};
    for (const Row& r : rows) {
        const radio::Block* b = radio::block_of(r.command);
        ASSERT_NE(b, nullptr) << r.command;
        EXPECT_EQ(b->offset, r.offset) << r.command;
        EXPECT_EQ(b->length, r.length) << r.command;
        EXPECT_EQ(b->count, r.count) << r.command;
    }
    for (int c : {0, int{'0'}, int{'7'}, int{'Q'}, int{'R'}, int{'Y'}, 0xFF})
        EXPECT_EQ(radio::block_of(c), nullptr) << c;
    EXPECT_EQ(radio::CHANNEL_BLOCK.at(23), 0x060 + 32 * 23);
    EXPECT_EQ(radio::DIAL_BLOCK.at(8), 0x5A0 + 24 * 8);
}

std::string commands(const std::vector<BlockRef>& plan) {
    std::string s;
    for (const BlockRef& b : plan) s += static_cast<char>(b.command);
    return s;
}

TEST(BlockTable, WritePlansAndTheRadiosOwnOrder) {
    std::string mode0 = "3" + std::string(42, '4') + std::string(9, '5');
    EXPECT_EQ(commands(radio::write_plan(radio::WriteMode::channels)), mode0);
    EXPECT_EQ(commands(radio::write_plan(radio::WriteMode::with_factory)), "12" + mode0);
    EXPECT_EQ(commands(radio::image_plan()), "12" + mode0 + "6");

    // Record by record, each block's bytes following the last one's: the whole image.
    int at = 0;
    for (const BlockRef& b : radio::image_plan()) {
        EXPECT_EQ(b.offset, at) << b.command << " " << b.record;
        at += b.length;
    }
    EXPECT_EQ(at, radio::IMAGE_SIZE);
    std::vector<BlockRef> plan = radio::write_plan(radio::WriteMode::channels);
    EXPECT_EQ(plan[1], (BlockRef{'4', 0, 0x060, 32}));
    EXPECT_EQ(plan[42], (BlockRef{'4', 41, 0x060 + 32 * 41, 32}));
    EXPECT_EQ(plan.back(), (BlockRef{'5', 8, 0x5A0 + 24 * 8, 24}));
}

TEST(BlockTable, ChecksumIsTheComplementOfTheSum) {
    std::vector<uint8_t> zeros(32, 0);
    EXPECT_EQ(radio::checksum(zeros), 0xFF);
    std::vector<uint8_t> bytes = {0x80, 0x80, 0x01};  // 0x101: only the low byte counts
    EXPECT_EQ(radio::checksum(bytes), 0xFE);
    EXPECT_EQ(radio::checksum({}), 0xFF);
}

TEST(BlockTable, ChannelLabels) {
    EXPECT_EQ(radio::channel_label(0), (std::array<uint8_t, 2>{0x00, 0x00}));
    EXPECT_EQ(radio::channel_label(23), (std::array<uint8_t, 2>{0x00, 0x23}));
    EXPECT_EQ(radio::channel_label(39), (std::array<uint8_t, 2>{0x00, 0x39}));
    EXPECT_EQ(radio::channel_label(40), (std::array<uint8_t, 2>{0x0C, 0x00}));
    EXPECT_EQ(radio::channel_label(41), (std::array<uint8_t, 2>{0x0A, 0x00}));
    // Every label that is written places its block back in its own record.
    for (int ch = 0; ch < radio::CH_COUNT; ++ch) {
        auto label = radio::channel_label(ch);
        EXPECT_EQ(radio::labelled_channel(label[0], label[1]), ch);
    }
}

// Where a received channel block goes. Only the low nibble of the first byte is judged; a
// memory channel number must be BCD: two decimal digits, below 40. A second byte with a
// nibble above 9 (1A, 0F, A0) names no channel, so the block has no place, rather than taking
// the place of channel 20, 15 or 100 it would reach if its nibbles were counted at their
// value.
TEST(BlockTable, LabelThatPlacesAChannelBlock) {
    struct Case {
        uint8_t first, second;
        int record;
    } cases[] = {
        {0x00, 0x00, 0},  {0x00, 0x05, 5},  {0x00, 0x39, 39}, {0x10, 0x05, 5},  {0xF0, 0x12, 12},
        {0x0C, 0x00, 40}, {0x5C, 0x99, 40}, {0x0A, 0x00, 41}, {0xEA, 0x12, 41}, {0x00, 0x40, -1},
        {0x00, 0x99, -1}, {0x00, 0x1A, -1}, {0x00, 0x0F, -1}, {0x00, 0xA0, -1}, {0x00, 0xFF, -1},
        {0x01, 0x00, -1}, {0x07, 0x00, -1}, {0x0B, 0x00, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(radio::labelled_channel(c.first, c.second), c.record)
            << std::hex << int(c.first) << " " << int(c.second);
}

TEST(BlockTable, WhereAReceivedBlockGoes) {
    std::vector<uint8_t> data(48, 0x77);
    EXPECT_EQ(radio::record_of(radio::OPTION_BLOCK, data), 0);  // fixed: whatever it holds
    EXPECT_EQ(radio::record_of(radio::TAIL_BLOCK, data), 0);
    struct Case {
        int number, record;
    } cases[] = {{1, 0}, {9, 8}, {0, -1}, {10, -1}, {0x31, -1}};
    for (auto [number, record] : cases) {
        data[0] = static_cast<uint8_t>(number);
        EXPECT_EQ(radio::record_of(radio::DIAL_BLOCK, data), record) << number;
    }
    data[0] = 0x00, data[1] = 0x17;
    EXPECT_EQ(radio::record_of(radio::CHANNEL_BLOCK, data), 17);
    data[1] = 0x1A;
    EXPECT_EQ(radio::record_of(radio::CHANNEL_BLOCK, data), -1);
}

}  // namespace
