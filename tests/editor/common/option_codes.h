// SPDX-License-Identifier: GPL-3.0-or-later
// Every option global, screen rows and carried ones, as one list to compare before and after.
#pragma once

#include <vector>

#include "edit.h"

inline std::vector<int> option_codes() {
    return {LOWPTT,  SCANOP,  TOBURST,  APOFLAG, LCDDSP,   MONIKEY, LOWBATT, PWRCHG,  KLFLKEY,
            TSQCHG,  KLFLSW,  TOTTIME,  TUSTEP,  TOTPENA,  OVERWR,  DTMF1ST, RXFQEXP, DTMFTXIT,
            TXFQEXP, DTMFBUR, CONVMODE, BEEPSD,  PASSWDSW, PASSSTR, SCANMD,  SCANSW};
}
