// SPDX-License-Identifier: GPL-3.0-or-later
// The columns, and how each field of a channel goes into them and comes back.
//
// Standard columns, as the common tools mean them:
//   Location   0..39, 40 CAL, 41 VFO            Name        "CAL", "VFO", else empty
//   Frequency  rxfq in MHz                      Duplex      "" | + | - | off (txinh); split in
//   Offset     |txfq - rxfq| (split: txfq)      Tone        "" | Tone | TSQL | Cross
//   rToneFreq  the encode tone (tencfq)         cToneFreq   the decode tone (tdecfq)
//   CrossMode  Tone->Tone | ->Tone | Tone->     Skip        S (skip)
//   Power      Low | Mid | High (txpow 1..3)    TStep       the radio's channel step (written)
// The DTCS columns, Mode, Comment and the D-STAR columns hold what those tools write for an FM
// channel without DCS. The radio's own columns hold the rest: BusyLockout (bclo), BatterySave
// (save), PriorityScan (prisw), PriorityChannel (prich), PttId (pttid), SquelchType (sqltype),
// SquelchCode (dsqcode) and InhibitedTxFrequency (txfq while txinh is set).
//
// A channel keeps settings it does not use (a tone while the tone is off, a squelch code under
// noise squelch, the priority channel while priority scan is off, the transmit frequency while
// transmission is inhibited); they are written too, so that a list read back gives the same
// table.
#include "radio/channel_csv.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "radio/csv_text.h"
#include "radio/tables.h"

namespace radio {

const std::vector<std::string_view> CSV_COLUMNS = {
    "Location",
    "Name",
    "Frequency",
    "Duplex",
    "Offset",
    "Tone",
    "rToneFreq",
    "cToneFreq",
    "DtcsCode",
    "DtcsPolarity",
    "RxDtcsCode",
    "CrossMode",
    "Mode",
    "TStep",
    "Skip",
    "Power",
    "Comment",
    "URCALL",
    "RPT1CALL",
    "RPT2CALL",
    "DVCODE",
    "BusyLockout",
    "BatterySave",
    "PriorityScan",
    "PriorityChannel",
    "PttId",
    "SquelchType",
    "SquelchCode",
    "InhibitedTxFrequency",
};

namespace {

constexpr int64_t HZ_PER_MHZ = 1'000'000;
constexpr int DSQCODE_MAX = 999;

// What the tools write for an FM channel without DCS.
constexpr const char* DTCS_UNUSED = "023";
constexpr const char* DTCS_POLARITY_UNUSED = "NN";
constexpr const char* CROSS_UNUSED = "Tone->Tone";

const char* const POWER_NAMES[] = {"", "Low", "Mid", "High"};  // by txpow

std::string mhz(int64_t hz) {
    char text[32];
    int64_t a = hz < 0 ? -hz : hz;
    std::snprintf(text, sizeof text, "%s%" PRId64 ".%06" PRId64, hz < 0 ? "-" : "", a / HZ_PER_MHZ,
                  a % HZ_PER_MHZ);
    return text;
}

std::string tone_text(uint8_t index) {
    int t = tone_tenths_hz(index < TONE_CODE_COUNT ? index : 0);
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

std::string channel_name(int channel) {
    if (channel == CH_CAL) return "CAL";
    if (channel == CH_VFO) return "VFO";
    return std::to_string(channel);
}

const char* on_off(uint8_t flag) {
    return flag ? "On" : "Off";
}

std::vector<std::string> channel_row(int i, const chblock& ch, uint8_t tustep) {
    std::string duplex, offset = mhz(0);
    if (ch.txinh) {
        duplex = "off";
    } else if (ch.txfq > ch.rxfq) {
        duplex = "+";
        offset = mhz(int64_t{ch.txfq} - ch.rxfq);
    } else if (ch.txfq < ch.rxfq) {
        duplex = "-";
        offset = mhz(int64_t{ch.rxfq} - ch.txfq);
    }
    std::string tone, cross = CROSS_UNUSED;
    if (ch.tenc && ch.tdec && ch.tencfq == ch.tdecfq) {
        tone = "TSQL";
    } else if (ch.tenc && ch.tdec) {
        tone = "Cross";
    } else if (ch.tdec) {
        tone = "Cross";
        cross = "->Tone";
    } else if (ch.tenc) {
        tone = "Tone";
    }
    char step[16];
    int32_t step_in_hz = step_hz(tustep < CH_STEP_COUNT ? tustep : 0);
    std::snprintf(step, sizeof step, "%d.%02d", step_in_hz / 1000, step_in_hz % 1000 / 10);
    char code[8];
    std::snprintf(code, sizeof code, "%03d", std::clamp<int>(ch.dsqcode, 0, DSQCODE_MAX));
    std::string squelch = ch.sqltype == 0   ? "Noise"
                          : ch.sqltype == 1 ? "Code"
                                            : std::to_string(ch.sqltype);
    return {
        std::to_string(i),
        i >= MEMORY_CHANNELS ? channel_name(i) : "",
        mhz(ch.rxfq),
        duplex,
        offset,
        tone,
        tone_text(ch.tencfq),
        tone_text(ch.tdecfq),
        DTCS_UNUSED,
        DTCS_POLARITY_UNUSED,
        DTCS_UNUSED,
        cross,
        "FM",
        step,
        ch.skip ? "S" : "",
        ch.txpow <= 3 ? POWER_NAMES[ch.txpow] : "",
        "",
        "",
        "",
        "",
        "",
        on_off(ch.bclo),
        on_off(ch.save),
        on_off(ch.prisw),
        channel_name(ch.prich),
        on_off(ch.pttid),
        squelch,
        code,
        ch.txinh ? mhz(ch.txfq) : "",
    };
}

}  // namespace

std::string export_channels(const ChannelTable& channels, uint8_t tustep) {
    std::string text =
        csv::record(std::vector<std::string>(CSV_COLUMNS.begin(), CSV_COLUMNS.end()));
    for (int i = 0; i < CH_COUNT; ++i) {
        bool in_use = i >= MEMORY_CHANNELS || channels[i].delete_ == 0;
        if (in_use) text += csv::record(channel_row(i, channels[i], tustep));
    }
    return text;
}

chblock start_up_channel(int32_t band_low) {
    chblock ch;
    ch.delete_ = 0;
    ch.rxfq = ch.txfq = band_low;
    ch.prich = CH_VFO;
    ch.txpow = 3;
    return ch;
}

ChannelTable empty_channel_table(int32_t band_low) {
    ChannelTable t;
    for (int i = 0; i < CH_COUNT; ++i) {
        t[i] = start_up_channel(band_low);
        t[i].delete_ = i >= MEMORY_CHANNELS ? 0 : 1;
    }
    return t;
}

}  // namespace radio
