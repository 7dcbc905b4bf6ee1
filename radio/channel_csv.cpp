// SPDX-License-Identifier: GPL-3.0-or-later
// The columns, and how each field of a channel goes into them and comes back.
//
// Standard columns, as the common tools mean them:
//   Location   0..39, 40 CAL, 41 VFO            Name        "CAL", "VFO", else empty
//   Frequency  rxfq in MHz                      Duplex      "" | + | - | off (txinh); split in
//   Offset     |txfq - rxfq| (split: txfq)      Tone        "" | Tone | TSQL | Cross
//   rToneFreq  the encode tone (tencfq)         cToneFreq   the decode tone (tdecfq)
//   CrossMode  Tone->Tone | ->Tone | Tone->     Skip        S (skip)
//   Power      txpow in watts ("5.0W")          TStep       the radio's channel step (written)
//   Mode       FM | NFM: the radio's deviation (DEVISL), the same in every row
// The DTCS columns, Comment and the D-STAR columns hold what those tools write for a channel
// without DCS. The radio's own columns hold the rest: PowerLevel (txpow exactly), BusyLockout
// (bclo), BatterySave (save), PriorityScan (prisw), PriorityChannel (prich), PttId (pttid),
// SquelchType (sqltype), SquelchCode (dsqcode) and InhibitedTxFrequency (txfq while txinh is
// set). The first variant shows no PTT ID and no code squelch, but its channels keep them:
// they are written as they are stored.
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
    "Location",     "Name",
    "Frequency",    "Duplex",
    "Offset",       "Tone",
    "rToneFreq",    "cToneFreq",
    "DtcsCode",     "DtcsPolarity",
    "RxDtcsCode",   "CrossMode",
    "Mode",         "TStep",
    "Skip",         "Power",
    "Comment",      "URCALL",
    "RPT1CALL",     "RPT2CALL",
    "DVCODE",       "PowerLevel",
    "BusyLockout",  "BatterySave",
    "PriorityScan", "PriorityChannel",
    "PttId",        "SquelchType",
    "SquelchCode",  "InhibitedTxFrequency",
};

namespace {

constexpr int64_t HZ_PER_MHZ = 1'000'000;
constexpr int DSQCODE_MAX = 999;

// What the tools write for an FM channel without DCS.
constexpr const char* DTCS_UNUSED = "023";
constexpr const char* DTCS_POLARITY_UNUSED = "NN";
constexpr const char* CROSS_UNUSED = "Tone->Tone";

const char* const POWER_NAMES[] = {"0", "Low", "Mid", "High"};  // by txpow

// The watts of a level in the tools' form: "5.0W", "0.5W", "12.5W"; whole watts from 10 W up
// without the tenth, "50W".
std::string watts_text(int tenths) {
    constexpr int TEN_WATTS = 100;
    if (tenths >= TEN_WATTS && tenths % 10 == 0) return std::to_string(tenths / 10) + "W";
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "W";
}

// The watts of a power level; a level those tools have no word for (0) as Low.
std::string power_text(uint8_t txpow, const PowerWatts& watts) {
    int tenths = txpow == TXPOW_HIGH ? watts.high : txpow == TXPOW_MID ? watts.mid : watts.low;
    return watts_text(tenths);
}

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

std::vector<std::string> channel_row(int i, const chblock& ch, const ListRadio& radio,
                                     const PowerWatts& watts) {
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
    int32_t step_in_hz = step_hz(radio.tustep < CH_STEP_COUNT ? radio.tustep : 0);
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
        radio.deviation ? "NFM" : "FM",
        step,
        ch.skip ? "S" : "",
        power_text(ch.txpow, watts),
        "",
        "",
        "",
        "",
        "",
        ch.txpow <= TXPOW_HIGH ? POWER_NAMES[ch.txpow] : std::to_string(ch.txpow),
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

ListRadio list_radio(const RadioData& data) {
    return {data.options.TUSTEP, data.factory.RTXPOW, data.alignment.DEVISL};
}

PowerWatts power_watts(uint16_t rated_power) {
    constexpr int LEAST_RATED = 10, ASSUMED_RATED = 50;  // 1.0 W, 5.0 W
    int high = rated_power >= LEAST_RATED ? rated_power : ASSUMED_RATED;
    return {(2 * high + 5) / 10, (high + 1) / 2, high};
}

std::string export_channels(const ChannelTable& channels, const ListRadio& radio) {
    PowerWatts watts = power_watts(radio.rated_power);
    std::string text =
        csv::record(std::vector<std::string>(CSV_COLUMNS.begin(), CSV_COLUMNS.end()));
    for (int i = 0; i < CH_COUNT; ++i) {
        bool in_use = i >= MEMORY_CHANNELS || channels[i].delete_ == 0;
        if (in_use) text += csv::record(channel_row(i, channels[i], radio, watts));
    }
    return text;
}

ChannelRules channel_rules(const RadioData& data, bool base) {
    ChannelRules rules;
    rules.band_low = data.factory.FQ3RANL;
    rules.band_high = data.factory.FQ3RANH;
    rules.rated_power = data.factory.RTXPOW;
    if (base) {
        rules.deviation = data.alignment.DEVISL;
        rules.base = data.channels;
    }
    return rules;
}

chblock start_up_channel(int32_t band_low) {
    chblock ch;
    ch.delete_ = 0;
    ch.rxfq = ch.txfq = band_low;
    ch.prich = CH_VFO;
    ch.txpow = TXPOW_HIGH;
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
