/*
 * Tells how many data bytes a block command carries and computes the check byte over them.
 */
#include "trans/clone_blocks.h"

int block_data_length(uint8_t command) {
    switch (command) {
        case '1':
            return ALIGN_LEN;
        case '2':
            return FACTORY_LEN;
        case '3':
            return OPTION_LEN;
        case '4':
            return CHANNEL_LEN;
        case '5':
            return DIAL_LEN;
        case '6':
            return TAIL_LEN;
        default:
            return 0;
    }
}

// Bytes 0xF0 and 0x20 add up to 0x10 in eight bits, so the result is 0xEF.
uint8_t block_checksum(const uint8_t* data, int length) {
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + data[i]);
    return static_cast<uint8_t>(~sum);
}
