// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/image.h"

#include "radio/fields.h"

namespace radio {

// Finds where a block belongs in the image, and lists the blocks of a transfer. A received block
// goes from its command to its kind by block_of, then from its data to a record by record_of, and
// block_ref turns the two into an offset and a length. The plans use block_ref as well, so both
// directions share the offsets of the block table.
const Block* block_of(uint8_t command) {
    for (const Block& b : BLOCKS)
        if (b.command == command) return &b;
    return nullptr;
}

uint8_t checksum(std::span<const uint8_t> data) {
    uint8_t sum = 0;
    // The cast keeps the sum to 8 bits: FF and 02 add up to 01, and the checksum is FE.
    for (uint8_t b : data) sum = static_cast<uint8_t>(sum + b);
    return static_cast<uint8_t>(~sum);
}

std::array<uint8_t, 2> channel_label(int channel) {
    if (channel == CH_CAL) return {LABEL_CAL, 0x00};
    if (channel == CH_VFO) return {LABEL_VFO, 0x00};
    std::array<uint8_t, 2> label = {LABEL_MEMORY, 0};
    put_bcd(std::span(label).subspan(1), 0, 2, channel);
    return label;
}

int labelled_channel(uint8_t first, uint8_t second) {
    switch (first & 0x0F) {
        case LABEL_MEMORY: {
            int tens = second >> 4, units = second & 0x0F;
            // Without this test 1A would pass as channel 20.
            if (tens > 9 || units > 9) return -1;
            int n = tens * 10 + units;
            return n < MEMORY_CHANNELS ? n : -1;
        }
        case LABEL_CAL:
            return CH_CAL;
        case LABEL_VFO:
            return CH_VFO;
        default:
            return -1;
    }
}

int record_of(const Block& kind, std::span<const uint8_t> data) {
    switch (kind.placement) {
        case Placement::fixed:
            return 0;
        case Placement::by_label:
            return data.size() >= 2 ? labelled_channel(data[0], data[1]) : -1;
        case Placement::by_number:
            // Numbers start at 1 and records at 0: number 3 is record 2, at 0x5A0 + 2 * 24 =
            // 0x5D0.
            return !data.empty() && data[0] >= 1 && data[0] <= kind.count ? data[0] - 1 : -1;
    }
    return -1;
}

BlockRef block_ref(const Block& kind, int record) {
    return {kind.command, record, kind.at(record), kind.length};
}

std::vector<BlockRef> write_plan(WriteMode mode) {
    std::vector<BlockRef> plan;
    auto add = [&](const Block& kind) {
        for (int r = 0; r < kind.count; ++r) plan.push_back(block_ref(kind, r));
    };
    if (mode == WriteMode::with_factory) {
        add(ALIGNMENT_BLOCK);
        add(FACTORY_BLOCK);
    }
    add(OPTION_BLOCK);
    add(CHANNEL_BLOCK);
    add(DIAL_BLOCK);
    return plan;
}

std::vector<BlockRef> image_plan() {
    std::vector<BlockRef> plan;
    for (const Block& kind : BLOCKS)
        for (int r = 0; r < kind.count; ++r) plan.push_back(block_ref(kind, r));
    return plan;
}

}  // namespace radio
