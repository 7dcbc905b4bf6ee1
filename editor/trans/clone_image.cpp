// The conversion between the editor's tables and the radio's 1688-byte clone image.
//
// The byte map below is the radio's memory layout. Offsets of the alignment, factory and
// option data are absolute; offsets of the channel and auto-dialer fields are relative to
// their record. Bytes no field names are reserved: 0 in every built image, never decoded.
#include <algorithm>
#include <cstdlib>

#include "cedit/freq_ref.h"
#include "edit.h"
#include "trans/clone_layout.h"
#include "trans/image_codec.h"
#include "trans/trans.h"

namespace {
using namespace clone;

namespace at {
// ---- alignment data (0x000)
constexpr int REFFQDA = 0x00;
constexpr int TXHPOW = 0x01;
constexpr int TXLPOW = 0x03;
constexpr int VOLDAT = 0x04;
constexpr int SQLDAT = 0x05;
constexpr int SMT1LV = 0x06;
constexpr int SMTFLV = 0x07;
constexpr int MAXSNSH = 0x08;
constexpr int MAXSNSM = 0x09;
constexpr int MAXSNSL = 0x0A;
constexpr int AJDFQH = 0x0B;
constexpr int AJDFQM = 0x0C;
constexpr int AJDFQL = 0x0D;
constexpr int ALIGN_SWITCHES = 0x0E;  // AUTALG, MNLALG, DEVISL
constexpr int DEVIAJD = 0x0F;
constexpr int VCOSFT = 0x12;  // BCD4
// ---- factory data (0x020)
constexpr int MODELNO = 0x20;   // 16-bit, high byte first, bit 15 clear
constexpr int MODELVER = 0x22;  // BCD2
constexpr int SERINO = 0x23;    // BCD6
constexpr int PRODATE = 0x26;   // BCD6
constexpr int RTXPOW = 0x29;    // BCD4
constexpr int FQ1RANL = 0x2B;   // freq, as are all frequencies
constexpr int FQ1RANH = 0x2F;
constexpr int FQ2RANL = 0x33;
constexpr int FQ2RANH = 0x37;
constexpr int FQ3RANL = 0x3B;
constexpr int FQ3RANH = 0x3F;
constexpr int FQRESET = 0x43;           // UHF family only; reserved in the VHF family
constexpr int FACTORY_SWITCHES = 0x4B;  // ALIGNSW, HETERO
constexpr int IFFREQ = 0x4C;
// ---- option settings (0x050)
constexpr int TIMERS = 0x50;         // TOTTIME, DTMF1ST
constexpr int DTMF_TIMING = 0x51;    // TOTPENA, DTMFBUR, DTMFTXIT
constexpr int INDICATORS = 0x52;     // BEEPSD, LCDDSP, LOWPTT, APOFLAG, LOWBATT, PASSWDSW
constexpr int PASSSTR = 0x53;        // digit4
constexpr int TUSTEP = 0x57;         // table word of CH_STEP_TBL
constexpr int KEY_FUNCTIONS = 0x59;  // CONVMODE, KLFLSW, MONIKEY, PWRCHG, TSQCHG, SCANOP, TOBURST
constexpr int SCANNING = 0x5A;       // SCANMD, SCANSW, KLFLKEY
constexpr int RANGES = 0x5B;         // RXFQEXP, TXFQEXP, OVERWR

// ---- channel record (32 bytes)
constexpr int CH_LABEL = 0;  // 2 bytes, by the record's position
constexpr int CH_FLAGS = 2;  // in use, skip, bclo, save
constexpr int CH_RXFQ = 3;
constexpr int CH_SQUELCH = 8;    // sqltype, tdec, tenc, prisw
constexpr int CH_TDECFQ = 9;     // table word of TONE_CODE_TBL
constexpr int CH_TENCFQ = 12;    // table word of TONE_CODE_TBL
constexpr int CH_PRICH = 14;     // 2 bytes, a channel label
constexpr int CH_TRANSMIT = 16;  // txinh, txpow, pttid, shift direction
constexpr int CH_OFFSET = 17;    // freq: |rxfq - txfq|
constexpr int CH_DSQCODE = 21;   // BCD3
constexpr int CH_TXFQ = 24;      // freq; written, never read
static_assert(CH_TXFQ + FREQ_SIZE <= CHANNEL_SIZE);

// ---- auto-dialer record (24 bytes)
constexpr int DIAL_NUMBER = 0;  // k + 1
constexpr int DIAL_DIALCNT = 1;
constexpr int DIAL_DIALDT = 2;  // 16 bytes
static_assert(DIAL_DIALDT + 16 <= DIAL_SIZE);
}  // namespace at

// The fields of the bytes that hold several.
namespace field {
constexpr Bits AUTALG = bit(7), MNLALG = bit(6), DEVISL = bit(5);
constexpr Bits DEVIAJD = bits(1, 0);  // decoding; the whole byte is written
constexpr Bits ALIGNSW = bit(7), HETERO = bit(6);
constexpr Bits TOTTIME = bits(7, 2), DTMF1ST = bits(1, 0);
constexpr Bits TOTPENA = bits(7, 4), DTMFBUR = bits(3, 2), DTMFTXIT = bits(1, 0);
constexpr Bits BEEPSD = bits(7, 6), LCDDSP = bit(5), LOWPTT = bit(4), APOFLAG = bit(3);
constexpr Bits LOWBATT = bit(1), PASSWDSW = bit(0);
constexpr Bits CONVMODE = bits(7, 6), KLFLSW = bit(5), MONIKEY = bit(4), PWRCHG = bit(3);
constexpr Bits TSQCHG = bit(2), SCANOP = bit(1), TOBURST = bit(0);
constexpr Bits SCANMD = bits(7, 6), SCANSW = bits(5, 4), KLFLKEY = bits(1, 0);
constexpr Bits RXFQEXP = bit(7), TXFQEXP = bit(6), OVERWR = bit(3);
// channel record
constexpr Bits IN_USE = bit(7), SKIP = bit(6), BCLO = bit(1), SAVE = bit(0);
constexpr Bits SQLTYPE = bits(7, 5), TDEC = bit(4), TENC = bit(3), PRISW = bit(0);
constexpr Bits TXINH = bit(7), TXPOW = bits(6, 5), PTTID = bit(4), DIRECTION = bits(1, 0);
}  // namespace field

constexpr uint16_t MODELNO_MAX = 32767;
constexpr int MODELVER_MAX = 99, SIX_DIGITS_MAX = 999999, FOUR_DIGITS_MAX = 9999;
constexpr int DSQCODE_MAX = 999;
constexpr int DIALCNT_MAX = 16;

// The shift direction of a channel's transmit frequency.
constexpr unsigned SIMPLEX = 0, SHIFT_DOWN = 1, SHIFT_UP = 2;

// Channel labels: memory channels 00 followed by BCD2 of the number, CAL 0C 00, VFO 0A 00.
constexpr uint8_t LABEL_MEMORY = 0x00, LABEL_CAL = 0x0C, LABEL_VFO = 0x0A;
constexpr int MEMORY_CHANNELS = 40;

std::span<const int16_t> step_table() {
    return CH_STEP_TBL;
}
std::span<const int16_t> tone_table() {
    return TONE_CODE_TBL;
}

// A table entry by index; an index the table does not have stores entry 0, which is also
// what an unknown word decodes to.
int16_t table_entry(std::span<const int16_t> table, unsigned index) {
    return index < table.size() ? table[index] : table[0];
}

void put_channel_label(ImageOut rec, int at, int ch) {
    if (ch == CH_CAL) {
        put_byte(rec, at, LABEL_CAL);
    } else if (ch == CH_VFO) {
        put_byte(rec, at, LABEL_VFO);
    } else {
        put_byte(rec, at, LABEL_MEMORY);
        put_bcd(rec, at + 1, 2, ch);
    }
}

// A priority label: 00 with a memory channel number below 40, 0C for CAL; anything else,
// an unknown first byte or a number out of range, names the VFO.
uint8_t get_prich(ImageIn rec, int at) {
    uint8_t first = get_byte(rec, at);
    if (first == LABEL_MEMORY) {
        long long n = get_bcd(rec, at + 1, 2);
        return n < MEMORY_CHANNELS ? static_cast<uint8_t>(n) : CH_VFO;
    }
    return first == LABEL_CAL ? CH_CAL : CH_VFO;
}

// ---------------------------------------------------------------- building
void put_alignment(ImageOut img) {
    put_byte(img, at::REFFQDA, REFFQDA);
    put_byte(img, at::TXHPOW, TXHPOW);
    put_byte(img, at::TXLPOW, TXLPOW);
    put_byte(img, at::VOLDAT, VOLDAT);
    put_byte(img, at::SQLDAT, SQLDAT);
    put_byte(img, at::SMT1LV, SMT1LV);
    put_byte(img, at::SMTFLV, SMTFLV);
    put_byte(img, at::MAXSNSH, MAXSNSH);
    put_byte(img, at::MAXSNSM, MAXSNSM);
    put_byte(img, at::MAXSNSL, MAXSNSL);
    put_byte(img, at::AJDFQH, AJDFQH);
    put_byte(img, at::AJDFQM, AJDFQM);
    put_byte(img, at::AJDFQL, AJDFQL);
    put_bits(img, at::ALIGN_SWITCHES, field::AUTALG, AUTALG);
    put_bits(img, at::ALIGN_SWITCHES, field::MNLALG, MNLALG);
    put_bits(img, at::ALIGN_SWITCHES, field::DEVISL, DEVISL);
    put_byte(img, at::DEVIAJD, DEVIAJD);
    put_bcd(img, at::VCOSFT, 4, VCOSFT);
}

void put_factory(ImageOut img) {
    uint16_t model = MODELNO & 0x7FFF;
    put_byte(img, at::MODELNO, static_cast<uint8_t>(model >> 8));
    put_byte(img, at::MODELNO + 1, static_cast<uint8_t>(model & 0xFF));
    put_bcd(img, at::MODELVER, 2, MODELVER);
    put_bcd(img, at::SERINO, 6, SERINO);
    put_bcd(img, at::PRODATE, 6, PRODATE);
    put_bcd(img, at::RTXPOW, 4, RTXPOW);
    put_freq(img, at::FQ1RANL, FQ1RANL);
    put_freq(img, at::FQ1RANH, FQ1RANH);
    put_freq(img, at::FQ2RANL, FQ2RANL);
    put_freq(img, at::FQ2RANH, FQ2RANH);
    put_freq(img, at::FQ3RANL, FQ3RANL);
    put_freq(img, at::FQ3RANH, FQ3RANH);
    if (profile().has_reset_freq) put_freq(img, at::FQRESET, FQRESET);
    put_bits(img, at::FACTORY_SWITCHES, field::ALIGNSW, ALIGNSW);
    put_bits(img, at::FACTORY_SWITCHES, field::HETERO, HETERO);
    put_freq(img, at::IFFREQ, IFFREQ);
}

void put_options(ImageOut img) {
    put_bits(img, at::TIMERS, field::TOTTIME, TOTTIME);
    put_bits(img, at::TIMERS, field::DTMF1ST, DTMF1ST);
    put_bits(img, at::DTMF_TIMING, field::TOTPENA, TOTPENA);
    put_bits(img, at::DTMF_TIMING, field::DTMFBUR, DTMFBUR);
    put_bits(img, at::DTMF_TIMING, field::DTMFTXIT, DTMFTXIT);
    put_bits(img, at::INDICATORS, field::BEEPSD, BEEPSD);
    put_bits(img, at::INDICATORS, field::LCDDSP, LCDDSP);
    put_bits(img, at::INDICATORS, field::LOWPTT, LOWPTT);
    put_bits(img, at::INDICATORS, field::APOFLAG, APOFLAG);
    put_bits(img, at::INDICATORS, field::LOWBATT, LOWBATT);
    put_bits(img, at::INDICATORS, field::PASSWDSW, PASSWDSW);
    put_digit4(img, at::PASSSTR, PASSSTR);
    put_word(img, at::TUSTEP, table_entry(step_table(), TUSTEP));
    put_bits(img, at::KEY_FUNCTIONS, field::CONVMODE, CONVMODE);
    put_bits(img, at::KEY_FUNCTIONS, field::KLFLSW, KLFLSW);
    put_bits(img, at::KEY_FUNCTIONS, field::MONIKEY, MONIKEY);
    put_bits(img, at::KEY_FUNCTIONS, field::PWRCHG, PWRCHG);
    put_bits(img, at::KEY_FUNCTIONS, field::TSQCHG, TSQCHG);
    put_bits(img, at::KEY_FUNCTIONS, field::SCANOP, SCANOP);
    put_bits(img, at::KEY_FUNCTIONS, field::TOBURST, TOBURST);
    put_bits(img, at::SCANNING, field::SCANMD, SCANMD);
    put_bits(img, at::SCANNING, field::SCANSW, SCANSW);
    put_bits(img, at::SCANNING, field::KLFLKEY, KLFLKEY);
    put_bits(img, at::RANGES, field::RXFQEXP, RXFQEXP);
    put_bits(img, at::RANGES, field::TXFQEXP, TXFQEXP);
    put_bits(img, at::RANGES, field::OVERWR, OVERWR);
}

void put_channel(ImageOut rec, int i) {
    const chblock& ch = CHDATA[i];
    put_channel_label(rec, at::CH_LABEL, i);
    put_bits(rec, at::CH_FLAGS, field::IN_USE, ch.delete_ == 0 ? 1 : 0);
    put_bits(rec, at::CH_FLAGS, field::SKIP, ch.skip);
    put_bits(rec, at::CH_FLAGS, field::BCLO, ch.bclo);
    put_bits(rec, at::CH_FLAGS, field::SAVE, ch.save);
    put_freq(rec, at::CH_RXFQ, ch.rxfq);
    put_bits(rec, at::CH_SQUELCH, field::SQLTYPE, ch.sqltype);
    put_bits(rec, at::CH_SQUELCH, field::TDEC, ch.tdec);
    put_bits(rec, at::CH_SQUELCH, field::TENC, ch.tenc);
    put_bits(rec, at::CH_SQUELCH, field::PRISW, ch.prisw);
    put_word(rec, at::CH_TDECFQ, table_entry(tone_table(), ch.tdecfq));
    put_word(rec, at::CH_TENCFQ, table_entry(tone_table(), ch.tencfq));
    put_channel_label(rec, at::CH_PRICH, ch.prich);
    unsigned direction = ch.txfq == ch.rxfq ? SIMPLEX : (ch.txfq < ch.rxfq ? SHIFT_DOWN : SHIFT_UP);
    put_bits(rec, at::CH_TRANSMIT, field::TXINH, ch.txinh);
    put_bits(rec, at::CH_TRANSMIT, field::TXPOW, ch.txpow);
    put_bits(rec, at::CH_TRANSMIT, field::PTTID, ch.pttid);
    put_bits(rec, at::CH_TRANSMIT, field::DIRECTION, direction);
    put_freq(rec, at::CH_OFFSET, std::llabs(static_cast<long long>(ch.rxfq) - ch.txfq));
    put_bcd(rec, at::CH_DSQCODE, 3, ch.dsqcode);
    put_freq(rec, at::CH_TXFQ, ch.txfq);
}

void put_dialer(ImageOut rec, int k) {
    const dialblock& d = DIALDATA[k];
    put_byte(rec, at::DIAL_NUMBER, static_cast<uint8_t>(k + 1));
    put_byte(rec, at::DIAL_DIALCNT, d.dialcnt);
    for (int j = 0; j < 16; ++j) put_byte(rec, at::DIAL_DIALDT + j, d.dialdt[j]);
}

// ---------------------------------------------------------------- decoding
void get_alignment(ImageIn img) {
    REFFQDA = get_byte(img, at::REFFQDA);
    TXHPOW = get_byte(img, at::TXHPOW);
    TXLPOW = get_byte(img, at::TXLPOW);
    VOLDAT = get_byte(img, at::VOLDAT);
    SQLDAT = get_byte(img, at::SQLDAT);
    SMT1LV = get_byte(img, at::SMT1LV);
    SMTFLV = get_byte(img, at::SMTFLV);
    MAXSNSH = get_byte(img, at::MAXSNSH);
    MAXSNSM = get_byte(img, at::MAXSNSM);
    MAXSNSL = get_byte(img, at::MAXSNSL);
    AJDFQH = get_byte(img, at::AJDFQH);
    AJDFQM = get_byte(img, at::AJDFQM);
    AJDFQL = get_byte(img, at::AJDFQL);
    AUTALG = get_bits(img, at::ALIGN_SWITCHES, field::AUTALG);
    MNLALG = get_bits(img, at::ALIGN_SWITCHES, field::MNLALG);
    DEVISL = get_bits(img, at::ALIGN_SWITCHES, field::DEVISL);
    DEVIAJD = get_bits(img, at::DEVIAJD, field::DEVIAJD);
    VCOSFT = limit(get_bcd(img, at::VCOSFT, 4), FOUR_DIGITS_MAX);
}

void get_factory(ImageIn img) {
    unsigned model = get_byte(img, at::MODELNO) * 256u + get_byte(img, at::MODELNO + 1);
    MODELNO = static_cast<uint16_t>(std::min<unsigned>(model, MODELNO_MAX));
    MODELVER = limit(get_bcd(img, at::MODELVER, 2), MODELVER_MAX);
    SERINO = limit(get_bcd(img, at::SERINO, 6), SIX_DIGITS_MAX);
    PRODATE = limit(get_bcd(img, at::PRODATE, 6), SIX_DIGITS_MAX);
    RTXPOW = limit(get_bcd(img, at::RTXPOW, 4), FOUR_DIGITS_MAX);
    FQ1RANL = get_freq(img, at::FQ1RANL);
    FQ1RANH = get_freq(img, at::FQ1RANH);
    FQ2RANL = get_freq(img, at::FQ2RANL);
    FQ2RANH = get_freq(img, at::FQ2RANH);
    FQ3RANL = get_freq(img, at::FQ3RANL);
    FQ3RANH = get_freq(img, at::FQ3RANH);
    if (profile().has_reset_freq) FQRESET = get_freq(img, at::FQRESET);
    ALIGNSW = get_bits(img, at::FACTORY_SWITCHES, field::ALIGNSW);
    HETERO = get_bits(img, at::FACTORY_SWITCHES, field::HETERO);
    IFFREQ = get_freq(img, at::IFFREQ);
}

void get_options(ImageIn img) {
    TOTTIME = get_bits(img, at::TIMERS, field::TOTTIME);
    DTMF1ST = get_bits(img, at::TIMERS, field::DTMF1ST);
    TOTPENA = get_bits(img, at::DTMF_TIMING, field::TOTPENA);
    DTMFBUR = get_bits(img, at::DTMF_TIMING, field::DTMFBUR);
    DTMFTXIT = get_bits(img, at::DTMF_TIMING, field::DTMFTXIT);
    BEEPSD = get_bits(img, at::INDICATORS, field::BEEPSD);
    LCDDSP = get_bits(img, at::INDICATORS, field::LCDDSP);
    LOWPTT = get_bits(img, at::INDICATORS, field::LOWPTT);
    APOFLAG = get_bits(img, at::INDICATORS, field::APOFLAG);
    LOWBATT = get_bits(img, at::INDICATORS, field::LOWBATT);
    PASSWDSW = get_bits(img, at::INDICATORS, field::PASSWDSW);
    PASSSTR = limit(get_digit4(img, at::PASSSTR), FOUR_DIGITS_MAX);
    TUSTEP = find_word(img, at::TUSTEP, step_table());
    CONVMODE = get_bits(img, at::KEY_FUNCTIONS, field::CONVMODE);
    KLFLSW = get_bits(img, at::KEY_FUNCTIONS, field::KLFLSW);
    MONIKEY = get_bits(img, at::KEY_FUNCTIONS, field::MONIKEY);
    PWRCHG = get_bits(img, at::KEY_FUNCTIONS, field::PWRCHG);
    TSQCHG = get_bits(img, at::KEY_FUNCTIONS, field::TSQCHG);
    SCANOP = get_bits(img, at::KEY_FUNCTIONS, field::SCANOP);
    TOBURST = get_bits(img, at::KEY_FUNCTIONS, field::TOBURST);
    SCANMD = get_bits(img, at::SCANNING, field::SCANMD);
    SCANSW = get_bits(img, at::SCANNING, field::SCANSW);
    KLFLKEY = get_bits(img, at::SCANNING, field::KLFLKEY);
    RXFQEXP = get_bits(img, at::RANGES, field::RXFQEXP);
    TXFQEXP = get_bits(img, at::RANGES, field::TXFQEXP);
    OVERWR = get_bits(img, at::RANGES, field::OVERWR);
}

int32_t limit_freq(int64_t hz) {
    return static_cast<int32_t>(limit(hz, FREQ_MAX));
}

// The transmit frequency is not read from the record: it is rebuilt from the receive
// frequency and the shift, both already decoded and limited.
int32_t rebuild_txfq(int32_t rxfq, unsigned direction, int32_t offset) {
    int64_t txfq = rxfq;
    if (direction == SHIFT_DOWN) txfq = set_freq_ref(std::max<int32_t>(rxfq - offset, 0));
    if (direction == SHIFT_UP) txfq = set_freq_ref(rxfq + offset);
    return limit_freq(txfq);
}

void get_channel(ImageIn rec, int i) {
    chblock& ch = CHDATA[i];
    bool fixed_row = i == CH_CAL || i == CH_VFO;  // CAL and VFO are always in use
    ch.delete_ = fixed_row ? 0 : 1 - get_bits(rec, at::CH_FLAGS, field::IN_USE);
    ch.skip = get_bits(rec, at::CH_FLAGS, field::SKIP);
    ch.bclo = get_bits(rec, at::CH_FLAGS, field::BCLO);
    ch.save = get_bits(rec, at::CH_FLAGS, field::SAVE);
    ch.rxfq = limit_freq(set_freq_ref(get_freq(rec, at::CH_RXFQ)));
    ch.sqltype = get_bits(rec, at::CH_SQUELCH, field::SQLTYPE);
    ch.tdec = get_bits(rec, at::CH_SQUELCH, field::TDEC);
    ch.tenc = get_bits(rec, at::CH_SQUELCH, field::TENC);
    ch.prisw = get_bits(rec, at::CH_SQUELCH, field::PRISW);
    ch.tdecfq = find_word(rec, at::CH_TDECFQ, tone_table());
    ch.tencfq = find_word(rec, at::CH_TENCFQ, tone_table());
    ch.prich = get_prich(rec, at::CH_PRICH);
    ch.txinh = get_bits(rec, at::CH_TRANSMIT, field::TXINH);
    ch.txpow = get_bits(rec, at::CH_TRANSMIT, field::TXPOW);
    ch.pttid = get_bits(rec, at::CH_TRANSMIT, field::PTTID);
    unsigned direction = get_bits(rec, at::CH_TRANSMIT, field::DIRECTION);
    int32_t offset = get_freq(rec, at::CH_OFFSET);
    ch.dsqcode = limit(get_bcd(rec, at::CH_DSQCODE, 3), DSQCODE_MAX);
    ch.txfq = rebuild_txfq(ch.rxfq, direction, offset);
}

void get_dialer(ImageIn rec, int k) {
    dialblock& d = DIALDATA[k];
    d.dialcnt = limit(get_byte(rec, at::DIAL_DIALCNT), DIALCNT_MAX);
    for (int j = 0; j < 16; ++j) d.dialdt[j] = get_byte(rec, at::DIAL_DIALDT + j);
}
}  // namespace

void set_clone_buff(uint8_t* bufftop) {
    ImageOut img(bufftop, CLONE_SIZE);
    std::fill(img.begin(), img.end(), 0);
    put_alignment(img);
    put_factory(img);
    put_options(img);
    for (int i = 0; i < CH_COUNT; ++i) put_channel(record(img, channel_at(i), CHANNEL_SIZE), i);
    for (int k = 0; k < DIAL_COUNT; ++k) put_dialer(record(img, dial_at(k), DIAL_SIZE), k);
}

void get_clone_buff(const uint8_t* bufftop) {
    ImageIn img(bufftop, CLONE_SIZE);
    get_alignment(img);
    get_factory(img);
    get_options(img);  // before the channels: they are snapped to this image's step
    for (int i = 0; i < CH_COUNT; ++i) get_channel(record(img, channel_at(i), CHANNEL_SIZE), i);
    for (int k = 0; k < DIAL_COUNT; ++k) get_dialer(record(img, dial_at(k), DIAL_SIZE), k);
}
