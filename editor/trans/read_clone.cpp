// Reading the radio: after the opening the radio leads, sending its blocks in any order and
// as often as it likes; the image goes into the tables only when the radio has ended and the
// user agrees to lose unsaved changes.
#include <cstring>

#include "edit.h"
#include "trans/clone_blocks.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

enum class Outcome { carry_on, failed };

// Where a block belongs in CLONEBUFF, or -1: a channel record by its label, a dialer record by
// its memory number, the others at their fixed places.
int block_destination(uint8_t command, const uint8_t* data) {
    switch (command) {
        case '1':
            return ALIGN_OFFSET;
        case '2':
            return FACTORY_OFFSET;
        case '3':
            return OPTION_OFFSET;
        case '6':
            return TAIL_OFFSET;
        case '4':
            switch (data[0] & 0x0F) {
                case 0x0: {
                    int ch = (data[1] >> 4) * 10 + (data[1] & 0x0F);
                    return ch < 40 ? CHANNEL_OFFSET + CHANNEL_LEN * ch : -1;
                }
                case 0xC:
                    return CHANNEL_OFFSET + CHANNEL_LEN * CH_CAL;
                case 0xA:
                    return CHANNEL_OFFSET + CHANNEL_LEN * CH_VFO;
                default:
                    return -1;
            }
        case '5':
            return data[0] >= 1 && data[0] <= 9 ? DIAL_OFFSET + DIAL_LEN * (data[0] - 1) : -1;
        default:
            return -1;
    }
}

// Takes one block the radio sends; a good one resets the failure count `cnt`.
Outcome receive_block(uint8_t command, int& cnt) {
    int n = block_data_length(command);
    uint8_t wk[48 + 1] = {};
    int got = 0;
    while (got < n + 1 && read_data1b(&wk[got]) == 0) ++got;
    if (got < n + 1 || block_checksum(wk, n) != wk[n]) {
        dialog_text("x");
        return send_data1b('N') == 0 ? Outcome::carry_on : Outcome::failed;
    }
    int dest = block_destination(command, wk);
    if (dest < 0) {
        check_box(
            "Unable to use data in received data. Interrupting converion process of the "
            "channel data.",
            0);
        return Outcome::failed;
    }
    std::memcpy(CLONEBUFF + dest, wk, n);
    dialog_text(".");
    if (send_data1b('Y') != 0) return Outcome::failed;
    cnt = 0;
    return Outcome::carry_on;
}

// The read request, twice at most, until the radio answers with a command.
bool start_read(uint8_t& data) {
    for (int cnt = 0; cnt < 2; ++cnt) {
        if (send_data1b('R') != 0) return false;
        if (read_data1b(&data) != 0) data = 0xFF;
        if (data >= '0' && data <= '6') return true;
    }
    clone_error();
    return false;
}

// The radio's commands until its "Q"; false when the read ends without it (reported).
bool command_loop(uint8_t data) {
    int cnt = 0;
    while (cnt < 2) {
        if (data == 'Q') return true;
        if (data == '0') {
            for (const char* p = MODELSTR; *p; ++p)
                if (send_data1b(static_cast<uint8_t>(*p)) != 0) return false;
        } else if (data >= '1' && data <= '6') {
            if (receive_block(data, cnt) == Outcome::failed) return false;
        }
        if (read_data1b(&data) != 0) data = 0xFF;
        ++cnt;
    }
    clone_error();
    return false;
}

}  // namespace

int16_t read_clone() {
    SavedArea* area = open_transfer(READ_TRANSFER);
    if (!area) return 1;
    uint8_t data = 0;
    if (!start_read(data) || !command_loop(data)) {
        end_transfer(area);
        return 1;
    }
    if (check_chg_buff() != 0 &&
        check_box("Data under the current programming not saved. Executing load OK?", 2) == 0) {
        end_transfer(area);
        return 1;
    }
    get_clone_buff(CLONEBUFF);
    set_chg_buff();
    const FamilyProfile& p = profile();
    EDITNAME = QT740SW != 0 ? p.first_file : p.second_file;
    load_text(area);
    check_box(
        "Data input complete.  Channel data has now been transfered. Please turn off the radio.",
        0);
    return 0;
}
