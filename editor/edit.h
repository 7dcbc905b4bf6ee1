// SPDX-License-Identifier: GPL-3.0-or-later
// EDIT: the record types and the global data shared by every module of the editor.
//
// The data live for the whole run. The radio's values are one record of the radio layer's,
// RADIO, which the image codec fills and reads in place; the other groups are one struct each
// with its start-up values as default member initialisers and one instance. The names the
// modules use are references into them, so start-up and tests reset a group with one
// assignment (`OPTIONS = {}`, `RADIO = radio::initial_data(...)` ...).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "family/family.h"
#include "radio/image.h"
#include "radio/records.h"
#include "radio/version.h"

// ---------------------------------------------------------------- the records
// The record types are the radio layer's plain values.
using radio::AlignmentData;
using radio::CH_CAL;
using radio::CH_COUNT;
using radio::CH_VFO;
using radio::chblock;
using radio::DIAL_COUNT;
using radio::dialblock;
using radio::FactoryData;
using radio::OptionData;

// Everything the radio holds: the channel and dialer tables, the option, factory and
// alignment globals below are its parts.
extern radio::RadioData RADIO;

// ---------------------------------------------------------------- channel table
inline std::array<chblock, CH_COUNT>& CHDATA = RADIO.channels;
inline std::array<dialblock, DIAL_COUNT>& DIALDATA = RADIO.dialer;

// The two tables taken whole as one value, and put back whole: CHANNELS stands for the
// record's two tables (`ChannelTables before = CHANNELS; ... CHANNELS = before;`).
struct ChannelTables {
    std::array<chblock, CH_COUNT> CHDATA;
    std::array<dialblock, DIAL_COUNT> DIALDATA;
    bool operator==(const ChannelTables&) const = default;
};
struct RecordTables {
    operator ChannelTables() const { return {RADIO.channels, RADIO.dialer}; }
    const RecordTables& operator=(const ChannelTables& t) const {
        RADIO.channels = t.CHDATA;
        RADIO.dialer = t.DIALDATA;
        return *this;
    }
};
inline constexpr RecordTables CHANNELS;

// ---------------------------------------------------------------- program settings
struct ProgramSettings {
    int16_t QT740SW = 0;    // 1 = the first model variant
    int16_t EXTEND = 0;     // 1 = factory mode
    int16_t RSCOMPORT = 0;  // 0 = COM1, 1 = COM2
    int16_t RSSPEED = 0;    // 0 = 9600 bps, else 2400 bps
    std::string EDITNAME;   // the data file, as long as the system takes paths
    char TOP_TITLE[40] = {};
    char START_CD[4096] = {};   // the directory current at start (on Windows with its drive)
    char CMDEXE_CD[4096] = {};  // the program's own directory, ending in the separator
};
extern ProgramSettings SETTINGS;
inline int16_t& QT740SW = SETTINGS.QT740SW;
inline int16_t& EXTEND = SETTINGS.EXTEND;
inline int16_t& RSCOMPORT = SETTINGS.RSCOMPORT;
inline int16_t& RSSPEED = SETTINGS.RSSPEED;
inline std::string& EDITNAME = SETTINGS.EDITNAME;
inline char (&TOP_TITLE)[40] = SETTINGS.TOP_TITLE;
inline char (&START_CD)[4096] = SETTINGS.START_CD;
inline char (&CMDEXE_CD)[4096] = SETTINGS.CMDEXE_CD;

// The model this run edits: the family of the profile, and the variant QT740SW names.
inline radio::Model current_model() {
    return {&profile(), QT740SW == 1};
}

// ---------------------------------------------------------------- option globals
inline OptionData& OPTIONS = RADIO.options;
inline uint8_t& LOWPTT = OPTIONS.LOWPTT;
inline uint8_t& SCANOP = OPTIONS.SCANOP;
inline uint8_t& TOBURST = OPTIONS.TOBURST;
inline uint8_t& APOFLAG = OPTIONS.APOFLAG;
inline uint8_t& LCDDSP = OPTIONS.LCDDSP;
inline uint8_t& MONIKEY = OPTIONS.MONIKEY;
inline uint8_t& LOWBATT = OPTIONS.LOWBATT;
inline uint8_t& PWRCHG = OPTIONS.PWRCHG;
inline uint8_t& KLFLKEY = OPTIONS.KLFLKEY;
inline uint8_t& TSQCHG = OPTIONS.TSQCHG;
inline uint8_t& KLFLSW = OPTIONS.KLFLSW;
inline uint8_t& TOTTIME = OPTIONS.TOTTIME;
inline uint8_t& TUSTEP = OPTIONS.TUSTEP;
inline uint8_t& TOTPENA = OPTIONS.TOTPENA;
inline uint8_t& OVERWR = OPTIONS.OVERWR;
inline uint8_t& DTMF1ST = OPTIONS.DTMF1ST;
inline uint8_t& RXFQEXP = OPTIONS.RXFQEXP;
inline uint8_t& DTMFTXIT = OPTIONS.DTMFTXIT;
inline uint8_t& TXFQEXP = OPTIONS.TXFQEXP;
inline uint8_t& DTMFBUR = OPTIONS.DTMFBUR;
inline uint8_t& CONVMODE = OPTIONS.CONVMODE;
inline uint8_t& BEEPSD = OPTIONS.BEEPSD;
inline uint8_t& PASSWDSW = OPTIONS.PASSWDSW;
inline uint16_t& PASSSTR = OPTIONS.PASSSTR;
inline uint8_t& SCANMD = OPTIONS.SCANMD;
inline uint8_t& SCANSW = OPTIONS.SCANSW;

// ---------------------------------------------------------------- factory globals
inline FactoryData& FACTORY = RADIO.factory;
inline uint16_t& MODELNO = FACTORY.MODELNO;
inline uint8_t& MODELVER = FACTORY.MODELVER;
inline int32_t& SERINO = FACTORY.SERINO;
inline int32_t& PRODATE = FACTORY.PRODATE;
inline uint16_t& RTXPOW = FACTORY.RTXPOW;
inline int32_t& FQ1RANL = FACTORY.FQ1RANL;
inline int32_t& FQ1RANH = FACTORY.FQ1RANH;
inline int32_t& FQ2RANL = FACTORY.FQ2RANL;
inline int32_t& FQ2RANH = FACTORY.FQ2RANH;
inline int32_t& FQ3RANL = FACTORY.FQ3RANL;
inline int32_t& FQ3RANH = FACTORY.FQ3RANH;
inline int32_t& FQRESET = FACTORY.FQRESET;
inline uint8_t& ALIGNSW = FACTORY.ALIGNSW;
inline int32_t& IFFREQ = FACTORY.IFFREQ;
inline uint8_t& HETERO = FACTORY.HETERO;

// ---------------------------------------------------------------- alignment globals
inline AlignmentData& ALIGNMENT = RADIO.alignment;
inline uint8_t& REFFQDA = ALIGNMENT.REFFQDA;
inline uint8_t& TXHPOW = ALIGNMENT.TXHPOW;
inline uint8_t& TXLPOW = ALIGNMENT.TXLPOW;
inline uint8_t& VOLDAT = ALIGNMENT.VOLDAT;
inline uint8_t& SQLDAT = ALIGNMENT.SQLDAT;
inline uint8_t& SMT1LV = ALIGNMENT.SMT1LV;
inline uint8_t& SMTFLV = ALIGNMENT.SMTFLV;
inline uint8_t& MAXSNSH = ALIGNMENT.MAXSNSH;
inline uint8_t& MAXSNSM = ALIGNMENT.MAXSNSM;
inline uint8_t& MAXSNSL = ALIGNMENT.MAXSNSL;
inline uint8_t& AJDFQH = ALIGNMENT.AJDFQH;
inline uint8_t& AJDFQM = ALIGNMENT.AJDFQM;
inline uint8_t& AJDFQL = ALIGNMENT.AJDFQL;
inline uint8_t& AUTALG = ALIGNMENT.AUTALG;
inline uint8_t& MNLALG = ALIGNMENT.MNLALG;
inline uint8_t& DEVISL = ALIGNMENT.DEVISL;
inline uint8_t& DEVIAJD = ALIGNMENT.DEVIAJD;
inline uint16_t& VCOSFT = ALIGNMENT.VCOSFT;

// ---------------------------------------------------------------- the clone image
constexpr int CLONE_SIZE = radio::IMAGE_SIZE;
struct CloneImages {
    uint8_t CLONEBUFF[CLONE_SIZE] = {};     // the working image
    uint8_t EDITCHG_BUFF[CLONE_SIZE] = {};  // the snapshot for change detection
};
extern CloneImages IMAGES;
inline uint8_t (&CLONEBUFF)[CLONE_SIZE] = IMAGES.CLONEBUFF;
inline uint8_t (&EDITCHG_BUFF)[CLONE_SIZE] = IMAGES.EDITCHG_BUFF;

// Every editor global back at its start-up value for the current family profile: the tables,
// the settings and images above, the channel screen's cursor, the console's cursor state, the
// help module's index and window, and the serial port (closed). One call resets the editor
// for a test.
void reset_editor_globals();
