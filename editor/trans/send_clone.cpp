// Writing the radio: the image of the tables, block by block, the PC leading. A write never
// changes the tables nor counts as saving them.
#include "edit.h"
#include "trans/clone_blocks.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

// One block, twice at most, until the radio answers "Y". False when the transfer ends (the
// failure already reported).
bool send_block(uint8_t command, int offset, int length) {
    for (int cnt = 0; cnt < 2; ++cnt) {
        dialog_text(".");
        if (send_data1b(command) != 0) return false;
        for (int i = 0; i < length; ++i)
            if (send_data1b(CLONEBUFF[offset + i]) != 0) return false;
        if (send_data1b(block_checksum(CLONEBUFF + offset, length)) != 0) return false;
        uint8_t data = 0;
        if (read_data1b(&data) == 0 && data == 'Y') return true;
    }
    clone_error();
    return false;
}

bool send_blocks(int16_t mode) {
    if (mode != 0) {
        if (!send_block('1', ALIGN_OFFSET, ALIGN_LEN)) return false;
        if (!send_block('2', FACTORY_OFFSET, FACTORY_LEN)) return false;
    }
    if (!send_block('3', OPTION_OFFSET, OPTION_LEN)) return false;
    for (int i = 0; i < CH_COUNT; ++i)
        if (!send_block('4', CHANNEL_OFFSET + CHANNEL_LEN * i, CHANNEL_LEN)) return false;
    for (int k = 0; k < DIAL_COUNT; ++k)
        if (!send_block('5', DIAL_OFFSET + DIAL_LEN * k, DIAL_LEN)) return false;
    return send_data1b('Q') == 0;
}

}  // namespace

int16_t send_clone(int16_t mode) {
    SavedArea* area = open_transfer(WRITE_TRANSFER);
    if (!area) return 1;
    if (!send_blocks(mode)) {
        end_transfer(area);
        return 1;
    }
    load_text(area);
    check_box(
        "Data output complete. Channel data has now been transfered. Please turn off the radio.",
        0);
    return 0;
}
