// SPDX-License-Identifier: GPL-3.0-or-later
// What a radio holds, as plain values: the channel and auto-dialer records, the option
// settings, the factory data and the alignment data, and RadioData, all of them together.
// The start-up values of the editor's tables are the default member initialisers (the factory
// band limits come from the family, see radio/family.h).
#pragma once

#include <array>
#include <cstdint>

namespace radio {

// ---------------------------------------------------------------- channel records
struct chblock {
    uint8_t delete_ = 1;  // `delete`: 1 = the channel is empty
    int32_t rxfq = 0;     // Hz
    uint8_t tdec = 0;
    uint8_t tdecfq = 0;  // tone index into TONE_CODE_TBL
    uint8_t sqltype = 0;
    int16_t dsqcode = 0;
    uint8_t bclo = 0;
    uint8_t skip = 0;
    uint8_t save = 0;
    uint8_t prisw = 0;
    uint8_t prich = 41;  // the priority channel: 0..39, 40 CAL, 41 VFO
    int32_t txfq = 0;    // Hz
    uint8_t txinh = 0;
    uint8_t tenc = 0;
    uint8_t tencfq = 0;
    uint8_t txpow = 3;
    uint8_t pttid = 0;
    uint8_t wkch = 0;  // the editor's own working field; not in the image
    bool operator==(const chblock&) const = default;
};

constexpr int CH_COUNT = 42;  // 0..39 memory channels, 40 CAL, 41 VFO
constexpr int CH_CAL = 40;
constexpr int CH_VFO = 41;
constexpr int MEMORY_CHANNELS = 40;

// ---------------------------------------------------------------- auto-dialer records
struct dialblock {
    uint8_t dialcnt = 0;
    uint8_t dialdt[16] = {};
    bool operator==(const dialblock&) const = default;
};
constexpr int DIAL_COUNT = 9;
constexpr int DIAL_DIGITS = 16;

// ---------------------------------------------------------------- option settings
struct OptionData {
    uint8_t LOWPTT = 0, SCANOP = 0, TOBURST = 0, APOFLAG = 0, LCDDSP = 0, MONIKEY = 0;
    uint8_t LOWBATT = 1, PWRCHG = 0, KLFLKEY = 0, TSQCHG = 0, KLFLSW = 0, TOTTIME = 0;
    uint8_t TUSTEP = 0, TOTPENA = 5, OVERWR = 0, DTMF1ST = 0, RXFQEXP = 1, DTMFTXIT = 0;
    uint8_t TXFQEXP = 1, DTMFBUR = 1, CONVMODE = 0;
    // carried: no row on any screen, passed from image to image unchanged
    uint8_t BEEPSD = 3, PASSWDSW = 0;
    uint16_t PASSSTR = 0;
    uint8_t SCANMD = 1, SCANSW = 0;
    bool operator==(const OptionData&) const = default;
};

// ---------------------------------------------------------------- factory data
struct FactoryData {
    uint16_t MODELNO = 0;
    uint8_t MODELVER = 0;
    int32_t SERINO = 0;
    int32_t PRODATE = 0;
    uint16_t RTXPOW = 0;
    int32_t FQ1RANL = 0, FQ1RANH = 0, FQ2RANL = 0, FQ2RANH = 0, FQ3RANL = 0, FQ3RANH = 0;
    int32_t FQRESET = 0;  // UHF family only
    uint8_t ALIGNSW = 0;
    int32_t IFFREQ = 21700000;
    uint8_t HETERO = 1;
    bool operator==(const FactoryData&) const = default;
};

// ---------------------------------------------------------------- alignment data
struct AlignmentData {
    uint8_t REFFQDA = 0, TXHPOW = 0, TXLPOW = 0, VOLDAT = 0, SQLDAT = 0, SMT1LV = 0;
    uint8_t SMTFLV = 0, MAXSNSH = 0, MAXSNSM = 0, MAXSNSL = 0, AJDFQH = 0, AJDFQM = 0;
    uint8_t AJDFQL = 0, AUTALG = 0, MNLALG = 0, DEVISL = 0, DEVIAJD = 0;
    uint16_t VCOSFT = 140;
    bool operator==(const AlignmentData&) const = default;
};

// ---------------------------------------------------------------- the whole radio
// Everything the 1688-byte image carries (and the channels' `wkch`, which it does not).
struct RadioData {
    std::array<chblock, CH_COUNT> channels{};
    std::array<dialblock, DIAL_COUNT> dialer{};
    OptionData options;
    FactoryData factory;
    AlignmentData alignment;
    bool operator==(const RadioData&) const = default;
};

}  // namespace radio
