// The regions of the 1688-byte clone image, each travelling as its own transfer block.
#pragma once

#include "edit.h"

namespace clone {

constexpr int ALIGNMENT_AT = 0x000;  // block "1"
constexpr int ALIGNMENT_SIZE = 32;
constexpr int FACTORY_AT = 0x020;  // block "2"
constexpr int FACTORY_SIZE = 48;
constexpr int OPTION_AT = 0x050;  // block "3"
constexpr int OPTION_SIZE = 16;
constexpr int CHANNEL_AT = 0x060;  // block "4", one per record: record i at CHANNEL_AT + 32 i
constexpr int CHANNEL_SIZE = 32;
constexpr int DIAL_AT = 0x5A0;  // block "5", one per record: record k at DIAL_AT + 24 k
constexpr int DIAL_SIZE = 24;
constexpr int TAIL_AT = 0x678;  // block "6", only ever received
constexpr int TAIL_SIZE = 32;

constexpr int channel_at(int i) {
    return CHANNEL_AT + CHANNEL_SIZE * i;
}
constexpr int dial_at(int k) {
    return DIAL_AT + DIAL_SIZE * k;
}

static_assert(ALIGNMENT_AT + ALIGNMENT_SIZE == FACTORY_AT);
static_assert(FACTORY_AT + FACTORY_SIZE == OPTION_AT);
static_assert(OPTION_AT + OPTION_SIZE == CHANNEL_AT);
static_assert(channel_at(CH_COUNT) == DIAL_AT);
static_assert(dial_at(DIAL_COUNT) == TAIL_AT);
static_assert(TAIL_AT + TAIL_SIZE == CLONE_SIZE);

}  // namespace clone
