// Placeholder until the column editors land: every key is ignored.
#include "cedit/cedit.h"

void edit_dspch(uint16_t, int, int) {}
void edit_rxf(uint16_t, int, int) {}
void edit_dec(uint16_t, int, int) {}
void edit_sql(uint16_t, int, int) {}
void edit_bclo(uint16_t, int, int) {}
void edit_scan(uint16_t, int, int) {}
void edit_save(uint16_t, int, int) {}
void edit_pri(uint16_t, int, int) {}
void edit_txf(uint16_t, int, int) {}
void edit_enc(uint16_t, int, int) {}
void edit_pow(uint16_t, int, int) {}
void edit_ani(uint16_t, int, int) {}
