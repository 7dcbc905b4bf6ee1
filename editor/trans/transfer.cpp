// The byte functions of the clone transfer and its line error box. Every byte the PC sends
// comes back through the interface cable and is taken and dropped unseen; a byte that does
// not come back within the serial time-out is a line error.
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

void clone_error() {
    check_box("Error in RS232C line. Data transfer unabled.", 0);
}

int16_t send_data1b(uint8_t txd) {
    if (rs232c_tx(txd) != 0) {
        clone_error();
        return 1;
    }
    uint8_t echo = 0;
    if (rs232c_rx(&echo) != 0) {
        clone_error();
        return 1;
    }
    return 0;
}

int16_t read_data1b(uint8_t* rxd) {
    return rs232c_rx(rxd) != 0 ? -1 : 0;
}
