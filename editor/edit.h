// EDIT: the record types and the global data shared by every module of the editor.
//
// The data live for the whole run. Each group is one struct with its start-up values as
// default member initialisers and one instance; the names the modules use are references
// into those instances, so start-up and tests reset a group with one assignment
// (`CHANNELS = {}`, `OPTIONS = {}`, `reset_factory_data()` ...).
#pragma once

#include <cstdint>
#include <string>

#include "family/family.h"

// ---------------------------------------------------------------- channel table
struct chblock {
    uint8_t delete_ = 1;  // `delete`: 1 = the channel is empty
    int32_t rxfq = 0;
    uint8_t tdec = 0;
    uint8_t tdecfq = 0;
    uint8_t sqltype = 0;
    int16_t dsqcode = 0;
    uint8_t bclo = 0;
    uint8_t skip = 0;
    uint8_t save = 0;
    uint8_t prisw = 0;
    uint8_t prich = 41;
    int32_t txfq = 0;
    uint8_t txinh = 0;
    uint8_t tenc = 0;
    uint8_t tencfq = 0;
    uint8_t txpow = 3;
    uint8_t pttid = 0;
    uint8_t wkch = 0;
    bool operator==(const chblock&) const = default;
};

constexpr int CH_COUNT = 42;  // 0..39 memory channels, 40 CAL, 41 VFO
constexpr int CH_CAL = 40;
constexpr int CH_VFO = 41;

// ---------------------------------------------------------------- auto dialer
struct dialblock {
    uint8_t dialcnt = 0;
    uint8_t dialdt[16] = {};
    bool operator==(const dialblock&) const = default;
};
constexpr int DIAL_COUNT = 9;

struct ChannelTables {
    chblock CHDATA[CH_COUNT];
    dialblock DIALDATA[DIAL_COUNT];
    bool operator==(const ChannelTables&) const = default;
};
extern ChannelTables CHANNELS;
inline chblock (&CHDATA)[CH_COUNT] = CHANNELS.CHDATA;
inline dialblock (&DIALDATA)[DIAL_COUNT] = CHANNELS.DIALDATA;

// ---------------------------------------------------------------- program settings
struct ProgramSettings {
    int16_t QT740SW = 0;    // 1 = the first model variant
    int16_t EXTEND = 0;     // 1 = factory mode
    int16_t RSCOMPORT = 0;  // 0 = COM1, 1 = COM2
    int16_t RSSPEED = 0;    // 0 = 9600 bps, else 2400 bps
    std::string EDITNAME;   // the data file, as long as the system takes paths
    char TOP_TITLE[40] = {};
    char START_CD[4096] = {};   // the directory current at start
    char CMDEXE_CD[4096] = {};  // the program's own directory, ending in "/"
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

// ---------------------------------------------------------------- option globals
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
extern OptionData OPTIONS;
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
struct FactoryData {
    uint16_t MODELNO = 0;
    uint8_t MODELVER = 0;
    int32_t SERINO = 0;
    int32_t PRODATE = 0;
    uint16_t RTXPOW = 0;
    int32_t FQ1RANL = 0, FQ1RANH = 0, FQ2RANL = 0, FQ2RANH = 0, FQ3RANL = 0, FQ3RANH = 0;
    int32_t FQRESET = 0;  // UHF family only (the profile says whether it exists)
    uint8_t ALIGNSW = 0;
    int32_t IFFREQ = 21700000;
    uint8_t HETERO = 1;
    bool operator==(const FactoryData&) const = default;
};
extern FactoryData FACTORY;
// The factory globals at their start-up values for the current family profile.
void reset_factory_data();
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
struct AlignmentData {
    uint8_t REFFQDA = 0, TXHPOW = 0, TXLPOW = 0, VOLDAT = 0, SQLDAT = 0, SMT1LV = 0;
    uint8_t SMTFLV = 0, MAXSNSH = 0, MAXSNSM = 0, MAXSNSL = 0, AJDFQH = 0, AJDFQM = 0;
    uint8_t AJDFQL = 0, AUTALG = 0, MNLALG = 0, DEVISL = 0, DEVIAJD = 0;
    uint16_t VCOSFT = 140;
    bool operator==(const AlignmentData&) const = default;
};
extern AlignmentData ALIGNMENT;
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
constexpr int CLONE_SIZE = 1688;
struct CloneImages {
    uint8_t CLONEBUFF[CLONE_SIZE] = {};     // the working image
    uint8_t EDITCHG_BUFF[CLONE_SIZE] = {};  // the snapshot for change detection
};
extern CloneImages IMAGES;
inline uint8_t (&CLONEBUFF)[CLONE_SIZE] = IMAGES.CLONEBUFF;
inline uint8_t (&EDITCHG_BUFF)[CLONE_SIZE] = IMAGES.EDITCHG_BUFF;

// The version text of every screen and printout.
inline constexpr const char VERSION_TEXT[] = "Version 1.22";

// Every editor global back at its start-up value for the current family profile (tests).
void reset_editor_globals();
