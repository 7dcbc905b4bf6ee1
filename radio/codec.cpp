// SPDX-License-Identifier: GPL-3.0-or-later
// The byte map of the image. Offsets of the alignment, factory and option data are absolute;
// offsets of the channel and auto-dialer fields are relative to their record, which the block
// table places. Bytes no field names are reserved: 0 in every built image, never decoded.
#include "radio/codec.h"

#include <algorithm>
#include <cstdlib>

#include "radio/fields.h"
#include "radio/raster.h"
#include "radio/tables.h"

namespace radio {

namespace {

namespace at {
// ---- alignment data (block "1")
constexpr int REFFQDA = 0x00;
constexpr int TXHPOW = 0x01;
// Offset 0x02 is unnamed, so the gap after TXHPOW is intended and the offsets cannot be generated
// by counting.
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
// ---- factory data (block "2")
constexpr int MODELNO = 0x20;   // 16-bit, high byte first, bit 15 clear
constexpr int MODELVER = 0x22;  // BCD2
// Six digits packed two to a byte fill 0x23 to 0x25, which is why the next field starts at 0x26.
constexpr int SERINO = 0x23;    // BCD6
constexpr int PRODATE = 0x26;   // BCD6
constexpr int RTXPOW = 0x29;    // BCD4
// Frequencies are spaced four bytes apart, so the six range limits run without a gap from 0x2B up
// to FQRESET.
constexpr int FQ1RANL = 0x2B;   // freq, as are all frequencies
constexpr int FQ1RANH = 0x2F;
constexpr int FQ2RANL = 0x33;
constexpr int FQ2RANH = 0x37;
constexpr int FQ3RANL = 0x3B;
constexpr int FQ3RANH = 0x3F;
constexpr int FQRESET = 0x43;           // UHF family only; reserved in the VHF family
constexpr int FACTORY_SWITCHES = 0x4B;  // ALIGNSW, HETERO
constexpr int IFFREQ = 0x4C;
// ---- option settings (block "3")
constexpr int TIMERS = 0x50;         // TOTTIME, DTMF1ST
constexpr int DTMF_TIMING = 0x51;    // TOTPENA, DTMFBUR, DTMFTXIT
constexpr int INDICATORS = 0x52;     // BEEPSD, LCDDSP, LOWPTT, APOFLAG, LOWBATT, PASSWDSW
constexpr int PASSSTR = 0x53;        // digit4
constexpr int TUSTEP = 0x57;         // table word of CH_STEP_TBL
constexpr int KEY_FUNCTIONS = 0x59;  // CONVMODE, KLFLSW, MONIKEY, PWRCHG, TSQCHG, SCANOP, TOBURST
constexpr int SCANNING = 0x5A;       // SCANMD, SCANSW, KLFLKEY
constexpr int RANGES = 0x5B;         // RXFQEXP, TXFQEXP, OVERWR
// These checks tie the hand-written offsets to the block table: moving or shrinking a block
// without moving its fields stops the build. VCOSFT is the last alignment field and takes two
// bytes, hence the + 2.
static_assert(VCOSFT + 2 <= ALIGNMENT_BLOCK.end() && MODELNO == FACTORY_BLOCK.offset);
static_assert(IFFREQ + FREQ_SIZE <= FACTORY_BLOCK.end() && TIMERS == OPTION_BLOCK.offset);
static_assert(RANGES < OPTION_BLOCK.end());

// ---- channel record (block "4")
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
// The highest field of the record must end inside it; otherwise writing one channel would run over
// the start of the next.
static_assert(CH_TXFQ + FREQ_SIZE <= CHANNEL_BLOCK.length);

// ---- auto-dialer record (block "5")
constexpr int DIAL_NUMBER = 0;  // k + 1
constexpr int DIAL_DIALCNT = 1;
constexpr int DIAL_DIALDT = 2;  // 16 bytes
static_assert(DIAL_DIALDT + DIAL_DIGITS <= DIAL_BLOCK.length);
}  // namespace at

// The fields of the bytes that hold several.
namespace field {
// Masks that share a byte must not overlap. Bit 7 is the highest, and both ends of a bits() range
// belong to the field.
constexpr Bits AUTALG = bit(7), MNLALG = bit(6), DEVISL = bit(5);
constexpr Bits DEVIAJD = bits(1, 0);  // decoding; the whole byte is written
constexpr Bits ALIGNSW = bit(7), HETERO = bit(6);
// TOTTIME has six bits and so holds 0 to 63, DTMF1ST has two and holds 0 to 3; together they fill
// the byte.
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
// DIRECTION has two bits but three defined values. An image can therefore hold 3, which
// rebuild_txfq handles like SIMPLEX.
constexpr Bits TXINH = bit(7), TXPOW = bits(6, 5), PTTID = bit(4), DIRECTION = bits(1, 0);
}  // namespace field

// The largest value that fits with bit 15 clear, matching the 0x7FFF mask used when building.
constexpr uint16_t MODELNO_MAX = 32767;
// Upper limits for decoded BCD fields. They are needed because a nibble above 9 counts at its
// value: the byte FF read as two digits gives 15 * 10 + 15 = 165, which is brought down to 99.
constexpr int MODELVER_MAX = 99, SIX_DIGITS_MAX = 999999, FOUR_DIGITS_MAX = 9999;
constexpr int DSQCODE_MAX = 999;
// The count is stored in a whole byte, so an image can hold up to 255; get_dialer limits it to the
// number of digit bytes in a record.
constexpr int DIALCNT_MAX = 16;

// The shift direction of a channel's transmit frequency.
constexpr unsigned SIMPLEX = 0, SHIFT_DOWN = 1, SHIFT_UP = 2;

// A table entry by index; an index the table does not have stores entry 0, which is also
// what an unknown word decodes to.
int16_t table_entry(std::span<const int16_t> table, unsigned index) {
    // The index is unsigned, so one comparison covers every bad value. The table must have at
    // least one entry, since entry 0 is the fallback.
    return index < table.size() ? table[index] : table[0];
}

// Used both for the label that marks a record's own position and for the priority channel a record
// refers to, so the two share one encoding.
void put_label(ImageOut rec, int at, int channel) {
    std::array<uint8_t, 2> label = channel_label(channel);
    put_byte(rec, at, label[0]);
    put_byte(rec, at + 1, label[1]);
}

// A priority label: 00 with a memory channel number below 40, 0C for CAL; anything else,
// an unknown first byte or a number out of range, names the VFO. Unlike the label that
// places a channel block, the number is read as every BCD field is, nibbles above 9 at
// their value.
uint8_t get_prich(ImageIn rec, int at) {
    uint8_t first = get_byte(rec, at);
    if (first == LABEL_MEMORY) {
        // With 00 in the first byte, a second byte of 12 gives channel 12, 1A gives 1 * 10 + 10 =
        // channel 20, and 3F gives 3 * 10 + 15 = 45, which is out of range and becomes the VFO.
        long long n = get_bcd(rec, at + 1, 2);
        return n < MEMORY_CHANNELS ? static_cast<uint8_t>(n) : CH_VFO;
    }
    // The second byte plays no part here: 0C selects CAL whatever follows it.
    return first == LABEL_CAL ? CH_CAL : CH_VFO;
}

// ---------------------------------------------------------------- building
void put_alignment(ImageOut img, const AlignmentData& a) {
    // Every offset in this function is absolute, so it needs the view of the whole image and not
    // that of a single record. get_alignment mirrors it field by field; a field added to one must
    // be added to the other.
    put_byte(img, at::REFFQDA, a.REFFQDA);
    put_byte(img, at::TXHPOW, a.TXHPOW);
    put_byte(img, at::TXLPOW, a.TXLPOW);
    put_byte(img, at::VOLDAT, a.VOLDAT);
    put_byte(img, at::SQLDAT, a.SQLDAT);
    put_byte(img, at::SMT1LV, a.SMT1LV);
    put_byte(img, at::SMTFLV, a.SMTFLV);
    put_byte(img, at::MAXSNSH, a.MAXSNSH);
    put_byte(img, at::MAXSNSM, a.MAXSNSM);
    put_byte(img, at::MAXSNSL, a.MAXSNSL);
    put_byte(img, at::AJDFQH, a.AJDFQH);
    put_byte(img, at::AJDFQM, a.AJDFQM);
    put_byte(img, at::AJDFQL, a.AJDFQL);
    // Three switches share this byte, and each call fills in its own bit. The bits no mask names
    // keep the 0 that encode starts from.
    put_bits(img, at::ALIGN_SWITCHES, field::AUTALG, a.AUTALG);
    put_bits(img, at::ALIGN_SWITCHES, field::MNLALG, a.MNLALG);
    put_bits(img, at::ALIGN_SWITCHES, field::DEVISL, a.DEVISL);
    put_byte(img, at::DEVIAJD, a.DEVIAJD);
    put_bcd(img, at::VCOSFT, 4, a.VCOSFT);
}

void put_factory(ImageOut img, const FactoryData& f, Family family) {
    // Bit 15 is dropped before the split, so 0x9234 is stored as the bytes 12 34, high byte first.
    uint16_t model = f.MODELNO & 0x7FFF;
    put_byte(img, at::MODELNO, static_cast<uint8_t>(model >> 8));
    put_byte(img, at::MODELNO + 1, static_cast<uint8_t>(model & 0xFF));
    put_bcd(img, at::MODELVER, 2, f.MODELVER);
    put_bcd(img, at::SERINO, 6, f.SERINO);
    put_bcd(img, at::PRODATE, 6, f.PRODATE);
    put_bcd(img, at::RTXPOW, 4, f.RTXPOW);
    put_freq(img, at::FQ1RANL, f.FQ1RANL);
    put_freq(img, at::FQ1RANH, f.FQ1RANH);
    put_freq(img, at::FQ2RANL, f.FQ2RANL);
    put_freq(img, at::FQ2RANH, f.FQ2RANH);
    put_freq(img, at::FQ3RANL, f.FQ3RANL);
    put_freq(img, at::FQ3RANH, f.FQ3RANH);
    // For a family without a reset frequency the bytes are left untouched and stay 0, and
    // f.FQRESET is ignored whatever it holds.
    if (bands(family).has_reset_freq) put_freq(img, at::FQRESET, f.FQRESET);
    put_bits(img, at::FACTORY_SWITCHES, field::ALIGNSW, f.ALIGNSW);
    put_bits(img, at::FACTORY_SWITCHES, field::HETERO, f.HETERO);
    put_freq(img, at::IFFREQ, f.IFFREQ);
}

void put_options(ImageOut img, const OptionData& o) {
    put_bits(img, at::TIMERS, field::TOTTIME, o.TOTTIME);
    put_bits(img, at::TIMERS, field::DTMF1ST, o.DTMF1ST);
    put_bits(img, at::DTMF_TIMING, field::TOTPENA, o.TOTPENA);
    put_bits(img, at::DTMF_TIMING, field::DTMFBUR, o.DTMFBUR);
    put_bits(img, at::DTMF_TIMING, field::DTMFTXIT, o.DTMFTXIT);
    put_bits(img, at::INDICATORS, field::BEEPSD, o.BEEPSD);
    put_bits(img, at::INDICATORS, field::LCDDSP, o.LCDDSP);
    put_bits(img, at::INDICATORS, field::LOWPTT, o.LOWPTT);
    put_bits(img, at::INDICATORS, field::APOFLAG, o.APOFLAG);
    put_bits(img, at::INDICATORS, field::LOWBATT, o.LOWBATT);
    put_bits(img, at::INDICATORS, field::PASSWDSW, o.PASSWDSW);
    put_digit4(img, at::PASSSTR, o.PASSSTR);
    // The image holds the table's word, not the index. Reordering the table leaves existing images
    // readable, but changing a word makes images that contain the old one decode to index 0.
    put_word(img, at::TUSTEP, table_entry(CH_STEP_TBL, o.TUSTEP));
    put_bits(img, at::KEY_FUNCTIONS, field::CONVMODE, o.CONVMODE);
    put_bits(img, at::KEY_FUNCTIONS, field::KLFLSW, o.KLFLSW);
    put_bits(img, at::KEY_FUNCTIONS, field::MONIKEY, o.MONIKEY);
    put_bits(img, at::KEY_FUNCTIONS, field::PWRCHG, o.PWRCHG);
    put_bits(img, at::KEY_FUNCTIONS, field::TSQCHG, o.TSQCHG);
    put_bits(img, at::KEY_FUNCTIONS, field::SCANOP, o.SCANOP);
    put_bits(img, at::KEY_FUNCTIONS, field::TOBURST, o.TOBURST);
    put_bits(img, at::SCANNING, field::SCANMD, o.SCANMD);
    put_bits(img, at::SCANNING, field::SCANSW, o.SCANSW);
    put_bits(img, at::SCANNING, field::KLFLKEY, o.KLFLKEY);
    put_bits(img, at::RANGES, field::RXFQEXP, o.RXFQEXP);
    put_bits(img, at::RANGES, field::TXFQEXP, o.TXFQEXP);
    put_bits(img, at::RANGES, field::OVERWR, o.OVERWR);
}

// The offsets below count from the start of this record, so rec must be the slice for channel i
// and not the whole image. The position i goes into the label; it is not taken from ch.
void put_channel(ImageOut rec, int i, const chblock& ch) {
    put_label(rec, at::CH_LABEL, i);
    // The stored flag is the inverse of delete_: 0 is written as in use, and any other value as
    // not in use.
    put_bits(rec, at::CH_FLAGS, field::IN_USE, ch.delete_ == 0 ? 1 : 0);
    put_bits(rec, at::CH_FLAGS, field::SKIP, ch.skip);
    put_bits(rec, at::CH_FLAGS, field::BCLO, ch.bclo);
    put_bits(rec, at::CH_FLAGS, field::SAVE, ch.save);
    put_freq(rec, at::CH_RXFQ, ch.rxfq);
    put_bits(rec, at::CH_SQUELCH, field::SQLTYPE, ch.sqltype);
    put_bits(rec, at::CH_SQUELCH, field::TDEC, ch.tdec);
    put_bits(rec, at::CH_SQUELCH, field::TENC, ch.tenc);
    put_bits(rec, at::CH_SQUELCH, field::PRISW, ch.prisw);
    // Both tone fields are stored as words of the same table, by the rule of table_entry: an index
    // past its end is written as entry 0.
    put_word(rec, at::CH_TDECFQ, table_entry(TONE_CODE_TBL, ch.tdecfq));
    put_word(rec, at::CH_TENCFQ, table_entry(TONE_CODE_TBL, ch.tencfq));
    put_label(rec, at::CH_PRICH, ch.prich);
    // The sign of the shift goes here and its size into CH_OFFSET. Receiving on 145600000 and
    // transmitting on 145000000 gives SHIFT_DOWN with an offset of 600000; equal frequencies give
    // SIMPLEX with an offset of 0.
    unsigned direction = ch.txfq == ch.rxfq ? SIMPLEX : (ch.txfq < ch.rxfq ? SHIFT_DOWN : SHIFT_UP);
    put_bits(rec, at::CH_TRANSMIT, field::TXINH, ch.txinh);
    put_bits(rec, at::CH_TRANSMIT, field::TXPOW, ch.txpow);
    put_bits(rec, at::CH_TRANSMIT, field::PTTID, ch.pttid);
    put_bits(rec, at::CH_TRANSMIT, field::DIRECTION, direction);
    // The cast makes the subtraction run in 64 bits, so the difference cannot overflow or wrap
    // before its absolute value is taken.
    put_freq(rec, at::CH_OFFSET, std::llabs(static_cast<long long>(ch.rxfq) - ch.txfq));
    put_bcd(rec, at::CH_DSQCODE, 3, ch.dsqcode);
    put_freq(rec, at::CH_TXFQ, ch.txfq);
}

void put_dialer(ImageOut rec, int k, const dialblock& d) {
    // Records are numbered from 1, so k = 0 is stored as 1. Decoding goes by position and does not
    // read this byte.
    put_byte(rec, at::DIAL_NUMBER, static_cast<uint8_t>(k + 1));
    put_byte(rec, at::DIAL_DIALCNT, d.dialcnt);
    // All digit bytes are copied, also those beyond dialcnt, so whatever the unused ones hold
    // survives a round trip.
    for (int j = 0; j < DIAL_DIGITS; ++j) put_byte(rec, at::DIAL_DIALDT + j, d.dialdt[j]);
}

// ---------------------------------------------------------------- decoding
void get_alignment(ImageIn img, AlignmentData& a) {
    a.REFFQDA = get_byte(img, at::REFFQDA);
    a.TXHPOW = get_byte(img, at::TXHPOW);
    a.TXLPOW = get_byte(img, at::TXLPOW);
    a.VOLDAT = get_byte(img, at::VOLDAT);
    a.SQLDAT = get_byte(img, at::SQLDAT);
    a.SMT1LV = get_byte(img, at::SMT1LV);
    a.SMTFLV = get_byte(img, at::SMTFLV);
    a.MAXSNSH = get_byte(img, at::MAXSNSH);
    a.MAXSNSM = get_byte(img, at::MAXSNSM);
    a.MAXSNSL = get_byte(img, at::MAXSNSL);
    a.AJDFQH = get_byte(img, at::AJDFQH);
    a.AJDFQM = get_byte(img, at::AJDFQM);
    a.AJDFQL = get_byte(img, at::AJDFQL);
    a.AUTALG = get_bits(img, at::ALIGN_SWITCHES, field::AUTALG);
    a.MNLALG = get_bits(img, at::ALIGN_SWITCHES, field::MNLALG);
    a.DEVISL = get_bits(img, at::ALIGN_SWITCHES, field::DEVISL);
    a.DEVIAJD = get_bits(img, at::DEVIAJD, field::DEVIAJD);
    a.VCOSFT = limit(get_bcd(img, at::VCOSFT, 4), FOUR_DIGITS_MAX);
}

// Kept apart from get_factory so that serial_number can share it: both then apply the same limit
// and report the same number for an image.
int32_t get_serino(ImageIn img) {
    return limit(get_bcd(img, at::SERINO, 6), SIX_DIGITS_MAX);
}

// FQRESET only where the family has it: the VHF family's stays as it is.
void get_factory(ImageIn img, Family family, FactoryData& f) {
    unsigned model = get_byte(img, at::MODELNO) * 256u + get_byte(img, at::MODELNO + 1);
    f.MODELNO = static_cast<uint16_t>(std::min<unsigned>(model, MODELNO_MAX));
    f.MODELVER = limit(get_bcd(img, at::MODELVER, 2), MODELVER_MAX);
    f.SERINO = get_serino(img);
    f.PRODATE = limit(get_bcd(img, at::PRODATE, 6), SIX_DIGITS_MAX);
    f.RTXPOW = limit(get_bcd(img, at::RTXPOW, 4), FOUR_DIGITS_MAX);
    f.FQ1RANL = get_freq(img, at::FQ1RANL);
    f.FQ1RANH = get_freq(img, at::FQ1RANH);
    f.FQ2RANL = get_freq(img, at::FQ2RANL);
    f.FQ2RANH = get_freq(img, at::FQ2RANH);
    f.FQ3RANL = get_freq(img, at::FQ3RANL);
    f.FQ3RANH = get_freq(img, at::FQ3RANH);
    if (bands(family).has_reset_freq) f.FQRESET = get_freq(img, at::FQRESET);
    f.ALIGNSW = get_bits(img, at::FACTORY_SWITCHES, field::ALIGNSW);
    f.HETERO = get_bits(img, at::FACTORY_SWITCHES, field::HETERO);
    f.IFFREQ = get_freq(img, at::IFFREQ);
}

void get_options(ImageIn img, OptionData& o) {
    o.TOTTIME = get_bits(img, at::TIMERS, field::TOTTIME);
    o.DTMF1ST = get_bits(img, at::TIMERS, field::DTMF1ST);
    o.TOTPENA = get_bits(img, at::DTMF_TIMING, field::TOTPENA);
    o.DTMFBUR = get_bits(img, at::DTMF_TIMING, field::DTMFBUR);
    o.DTMFTXIT = get_bits(img, at::DTMF_TIMING, field::DTMFTXIT);
    o.BEEPSD = get_bits(img, at::INDICATORS, field::BEEPSD);
    o.LCDDSP = get_bits(img, at::INDICATORS, field::LCDDSP);
    o.LOWPTT = get_bits(img, at::INDICATORS, field::LOWPTT);
    o.APOFLAG = get_bits(img, at::INDICATORS, field::APOFLAG);
    o.LOWBATT = get_bits(img, at::INDICATORS, field::LOWBATT);
    o.PASSWDSW = get_bits(img, at::INDICATORS, field::PASSWDSW);
    o.PASSSTR = limit(get_digit4(img, at::PASSSTR), FOUR_DIGITS_MAX);
    o.TUSTEP = find_word(img, at::TUSTEP, CH_STEP_TBL);
    o.CONVMODE = get_bits(img, at::KEY_FUNCTIONS, field::CONVMODE);
    o.KLFLSW = get_bits(img, at::KEY_FUNCTIONS, field::KLFLSW);
    o.MONIKEY = get_bits(img, at::KEY_FUNCTIONS, field::MONIKEY);
    o.PWRCHG = get_bits(img, at::KEY_FUNCTIONS, field::PWRCHG);
    o.TSQCHG = get_bits(img, at::KEY_FUNCTIONS, field::TSQCHG);
    o.SCANOP = get_bits(img, at::KEY_FUNCTIONS, field::SCANOP);
    o.TOBURST = get_bits(img, at::KEY_FUNCTIONS, field::TOBURST);
    o.SCANMD = get_bits(img, at::SCANNING, field::SCANMD);
    o.SCANSW = get_bits(img, at::SCANNING, field::SCANSW);
    o.KLFLKEY = get_bits(img, at::SCANNING, field::KLFLKEY);
    o.RXFQEXP = get_bits(img, at::RANGES, field::RXFQEXP);
    o.TXFQEXP = get_bits(img, at::RANGES, field::TXFQEXP);
    o.OVERWR = get_bits(img, at::RANGES, field::OVERWR);
}

// Takes 64 bits and narrows after limiting, so a larger value is cut to FREQ_MAX instead of being
// truncated by the cast.
int32_t limit_freq(int64_t hz) {
    return static_cast<int32_t>(limit(hz, FREQ_MAX));
}

// The transmit frequency is not read from the record: it is rebuilt from the receive
// frequency and the shift, both already decoded and limited.
int32_t rebuild_txfq(int32_t rxfq, unsigned direction, int32_t offset, uint8_t step) {
    // SIMPLEX, and the undefined value 3, pass both tests below and leave the transmit frequency
    // equal to the receive frequency, whatever offset the record holds.
    int64_t txfq = rxfq;
    // A shift larger than the receive frequency would go negative; it is held at 0 before
    // snapping. From 145600000 with an offset of 600000 the value to snap is 145000000.
    if (direction == SHIFT_DOWN) txfq = snap_to_raster(std::max<int32_t>(rxfq - offset, 0), step);
    if (direction == SHIFT_UP) txfq = snap_to_raster(rxfq + offset, step);
    return limit_freq(txfq);
}

// Every field but `wkch`, the editor's own.
void get_channel(ImageIn rec, int i, uint8_t step, chblock& ch) {
    bool fixed_row = i == CH_CAL || i == CH_VFO;  // CAL and VFO are always in use
    ch.delete_ = fixed_row ? 0 : 1 - get_bits(rec, at::CH_FLAGS, field::IN_USE);
    ch.skip = get_bits(rec, at::CH_FLAGS, field::SKIP);
    ch.bclo = get_bits(rec, at::CH_FLAGS, field::BCLO);
    ch.save = get_bits(rec, at::CH_FLAGS, field::SAVE);
    ch.rxfq = limit_freq(snap_to_raster(get_freq(rec, at::CH_RXFQ), step));
    ch.sqltype = get_bits(rec, at::CH_SQUELCH, field::SQLTYPE);
    ch.tdec = get_bits(rec, at::CH_SQUELCH, field::TDEC);
    ch.tenc = get_bits(rec, at::CH_SQUELCH, field::TENC);
    ch.prisw = get_bits(rec, at::CH_SQUELCH, field::PRISW);
    ch.tdecfq = find_word(rec, at::CH_TDECFQ, TONE_CODE_TBL);
    ch.tencfq = find_word(rec, at::CH_TENCFQ, TONE_CODE_TBL);
    ch.prich = get_prich(rec, at::CH_PRICH);
    ch.txinh = get_bits(rec, at::CH_TRANSMIT, field::TXINH);
    ch.txpow = get_bits(rec, at::CH_TRANSMIT, field::TXPOW);
    ch.pttid = get_bits(rec, at::CH_TRANSMIT, field::PTTID);
    unsigned direction = get_bits(rec, at::CH_TRANSMIT, field::DIRECTION);
    int32_t offset = get_freq(rec, at::CH_OFFSET);
    ch.dsqcode = limit(get_bcd(rec, at::CH_DSQCODE, 3), DSQCODE_MAX);
    ch.txfq = rebuild_txfq(ch.rxfq, direction, offset, step);
}

void get_dialer(ImageIn rec, dialblock& d) {
    d.dialcnt = limit(get_byte(rec, at::DIAL_DIALCNT), DIALCNT_MAX);
    for (int j = 0; j < DIAL_DIGITS; ++j) d.dialdt[j] = get_byte(rec, at::DIAL_DIALDT + j);
}

ImageOut record_bytes(ImageOut img, const Block& kind, int r) {
    return record(img, kind.at(r), kind.length);
}
// The read-only twin of the overload above. Both cut record r out of the image using the block
// table, so the record-relative offsets can start at 0.
ImageIn record_bytes(ImageIn img, const Block& kind, int r) {
    return record(img, kind.at(r), kind.length);
}

}  // namespace

void encode(const RadioData& data, Family family, ImageRef image) {
    std::fill(image.begin(), image.end(), 0);
    ImageOut img(image);
    put_alignment(img, data.alignment);
    put_factory(img, data.factory, family);
    put_options(img, data.options);
    for (int i = 0; i < CH_COUNT; ++i)
        put_channel(record_bytes(img, CHANNEL_BLOCK, i), i, data.channels[i]);
    for (int k = 0; k < DIAL_COUNT; ++k)
        put_dialer(record_bytes(img, DIAL_BLOCK, k), k, data.dialer[k]);
}

Image encode(const RadioData& data, Family family) {
    Image image{};
    encode(data, family, image);
    return image;
}

// Reads the serial number without decoding the rest of the image, and needs no family because the
// field lies at the same offset in both.
int32_t serial_number(ImageView image) {
    return get_serino(ImageIn(image));
}

void decode(ImageView image, Family family, RadioData& into) {
    ImageIn img(image);
    get_alignment(img, into.alignment);
    get_factory(img, family, into.factory);
    get_options(img, into.options);  // first: the channels are snapped to this image's step
    for (int i = 0; i < CH_COUNT; ++i)
        get_channel(record_bytes(img, CHANNEL_BLOCK, i), i, into.options.TUSTEP, into.channels[i]);
    for (int k = 0; k < DIAL_COUNT; ++k)
        get_dialer(record_bytes(img, DIAL_BLOCK, k), into.dialer[k]);
}

RadioData decode(ImageView image, Family family) {
    RadioData d;  // `wkch` 0, and FQRESET 0 where the family has none
    decode(image, family, d);
    return d;
}

}  // namespace radio
