// Where the blocks of the clone transfer lie in the image.
#pragma once

#include <cstdint>

constexpr int ALIGN_OFFSET = 0x000, ALIGN_LEN = 32;      // block "1"
constexpr int FACTORY_OFFSET = 0x020, FACTORY_LEN = 48;  // block "2"
constexpr int OPTION_OFFSET = 0x050, OPTION_LEN = 16;    // block "3"
constexpr int CHANNEL_OFFSET = 0x060, CHANNEL_LEN = 32;  // block "4", one a channel record
constexpr int DIAL_OFFSET = 0x5A0, DIAL_LEN = 24;        // block "5", one a dialer record
constexpr int TAIL_OFFSET = 0x678, TAIL_LEN = 32;        // block "6", only ever received

// The data length of a block command "1" to "6", else 0.
int block_data_length(uint8_t command);
// The complement of the 8-bit sum of the data bytes: the block's checksum.
uint8_t block_checksum(const uint8_t* data, int length);
