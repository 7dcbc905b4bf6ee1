// SPDX-License-Identifier: GPL-3.0-or-later
// The codec: each encoding pinned to literal bytes, the image of the initial tables byte for
// byte, the transmit-frequency rebuild and the round-trip rule; all on values.
#include "radio/codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "radio/tables.h"

namespace {

using radio::Family;
using radio::Image;
using radio::RadioData;
using Bytes = std::vector<uint8_t>;

// Offset of channel record i, 32 bytes each from 0x60: record(3) is 0xC0. The 42 records, with CAL
// as 40 and the VFO as 41, end at 0x5A0, exactly where the dialer records begin.
constexpr int record(int i) {
    return 0x60 + 32 * i;
}
// Offset of dialer record k, 24 bytes each; k counts from 0 while the label in the record counts
// from 1, so dial_record(8) is 0x660 and holds label 9.
constexpr int dial_record(int k) {
    return 0x5A0 + 24 * k;
}

// The tables as the editor initialises them: channel 00, CAL and the VFO in use, every
// channel on the low edge of band 3, the VFO as priority channel, high power.
RadioData fresh(Family family) {
    RadioData d = radio::initial_data(family);
    for (int j = 0; j < radio::CH_COUNT; ++j) {
        radio::chblock& ch = d.channels[j];
        ch.delete_ = (j >= 1 && j <= 39) ? 1 : 0;
        // The low edge is read from the same tables, so it follows the family: 400 MHz for UHF,
        // 130 MHz for VHF.
        ch.rxfq = ch.txfq = d.factory.FQ3RANL;
        ch.prich = radio::CH_VFO;
        ch.txpow = 3;
    }
    return d;
}

// Holds the tables a test edits and the family they belong to. GoogleTest makes a new fixture for
// each test, so edits to d do not reach the next one. Both build and decode use the family member,
// which must therefore match d; use() changes the two together.
class Codec : public ::testing::Test {
protected:
    // Starts over with fresh tables, so a test that edits d has to do it after this call.
    void use(Family f) {
        family = f;
        d = fresh(f);
    }
    Image build() const { return radio::encode(d, family); }
    RadioData decode(const Image& img) const { return radio::decode(img, family); }
    // Neither this nor put checks the range: offset and length must stay inside the image.
    static Bytes at(const Image& img, int offset, int n) {
        return Bytes(img.begin() + offset, img.begin() + offset + n);
    }
    static void put(Image& img, int offset, const Bytes& b) {
        std::copy(b.begin(), b.end(), img.begin() + offset);
    }
    // The values of the given bytes in an otherwise zero image.
    RadioData decode_bytes(int offset, const Bytes& b) const {
        // The braces zero the image; without them the bytes not put would be indeterminate. A zero
        // step word is no step, so values decoded this way are snapped with the 5 kHz step.
        Image img{};
        put(img, offset, b);
        return decode(img);
    }

    Family family = Family::uhf;
    RadioData d = fresh(Family::uhf);
};

// ---------------------------------------------------------------- the initial tables

// The image of freshly initialised tables, written out by hand from the byte map.
Image initial_image(bool uhf) {
    // Must not call the encoder or its helpers: it is the independent side of the comparison.
    // Bytes that are not put stay zero, so the test also pins the reserved ones.
    Image img{};
    auto put = [&](int offset, Bytes b) { std::copy(b.begin(), b.end(), img.begin() + offset); };
    put(0x12, {0x01, 0x40});  // VCOSFT 140
    if (uhf) {
        put(0x2B, {0x04, 0x30, 0x00, 0x00, 0x04, 0x40, 0x00, 0x00});  // range 1: 430..440 MHz
        put(0x33, {0x04, 0x20, 0x00, 0x00, 0x04, 0x80, 0x00, 0x00});  // range 2: 420..480 MHz
        put(0x3B, {0x04, 0x00, 0x00, 0x00, 0x05, 0x12, 0x00, 0x00});  // range 3: 400..512 MHz
        put(0x43, {0x04, 0x33, 0x00, 0x00});                          // reset 433 MHz
    } else {
        put(0x2B, {0x01, 0x44, 0x00, 0x00, 0x01, 0x46, 0x00, 0x00});  // 144..146 MHz
        put(0x33, {0x01, 0x44, 0x00, 0x00, 0x01, 0x48, 0x00, 0x00});  // 144..148 MHz
        put(0x3B, {0x01, 0x30, 0x00, 0x00, 0x01, 0x74, 0x00, 0x00});  // 130..174 MHz
    }
    put(0x4B, {0x40});                    // HETERO 1
    put(0x4C, {0x00, 0x21, 0x70, 0x00});  // IF 21.7 MHz
    // 0x54 is 0101 01 00: the penalty 5 in the upper four bits, then 1 in the next two.
    put(0x51, {0x54});                    // TOTPENA 5, DTMFBUR 1
    put(0x52, {0xC2});                    // BEEPSD 3, LOWBATT 1
    put(0x57, {0x00, 0x50});              // 5 kHz step
    put(0x5A, {0x40});                    // SCANMD 1
    put(0x5B, {0xC0});                    // RXFQEXP 1, TXFQEXP 1
    const Bytes band3_low = uhf ? Bytes{0x04, 0x00, 0x00, 0x00} : Bytes{0x01, 0x30, 0x00, 0x00};
    for (int i = 0; i < 42; ++i) {
        int r = record(i);
        // A memory channel's label is its number in BCD, 23 as 00 23. CAL and the VFO have no
        // digits but a letter nibble in the first byte, 0C or 0A.
        if (i < 40)
            put(r, {0x00, static_cast<uint8_t>((i / 10) << 4 | (i % 10))});
        else
            put(r, {i == 40 ? uint8_t{0x0C} : uint8_t{0x0A}, 0x00});
        // The top bit means in use, the reverse of delete_, so the empty channels 1 to 39 have 0
        // here.
        put(r + 2, {i == 0 || i >= 40 ? uint8_t{0x80} : uint8_t{0x00}});
        put(r + 3, band3_low);
        put(r + 9, {0x06, 0x70});   // 67.0 Hz
        put(r + 12, {0x06, 0x70});  // 67.0 Hz
        put(r + 14, {0x0A, 0x00});  // priority channel VFO
        put(r + 16, {0x60});        // high power, simplex
        // The transmit frequency is stored in full beside the direction and offset, although
        // decoding rebuilds it from those two.
        put(r + 24, band3_low);
    }
    for (int k = 0; k < 9; ++k) put(dial_record(k), {static_cast<uint8_t>(k + 1)});
    return img;
}

TEST_F(Codec, InitialTablesEncodeByteForByte) {
    for (bool uhf : {true, false}) {
        use(uhf ? Family::uhf : Family::vhf);
        Image img = build();
        Image expected = initial_image(uhf);
        // Stops at the first byte that differs and prints its offset in hex, as the byte map is
        // written.
        for (int i = 0; i < radio::IMAGE_SIZE; ++i)
            ASSERT_EQ(img[i], expected[i])
                << (uhf ? "UHF" : "VHF") << " offset 0x" << std::hex << i;
    }
    // Checks the hand-written image itself: a label in binary would be 0x17 for channel 23.
    EXPECT_EQ(at(initial_image(true), record(23), 2), (Bytes{0x00, 0x23}));
}

TEST_F(Codec, InitialImageDecodesToTheInitialTables) {
    for (Family f : {Family::uhf, Family::vhf}) {
        use(f);
        EXPECT_EQ(decode(build()), fresh(f)) << (f == Family::uhf ? "UHF" : "VHF");
    }
}

// ---------------------------------------------------------------- encodings

TEST_F(Codec, FrequencyIsHundredHertzUnitsInBcd) {
    // 446'012'500 Hz is 4'460'125 units of 100 Hz, written as the eight digits 04 46 01 25.
    d.channels[0].rxfq = d.channels[0].txfq = 446'012'500;
    d.channels[1].rxfq = d.channels[1].txfq = 446'012'550;  // the tens of Hz are lost
    Image img = build();
    EXPECT_EQ(at(img, record(0) + 3, 4), (Bytes{0x04, 0x46, 0x01, 0x25}));
    EXPECT_EQ(at(img, record(1) + 3, 4), (Bytes{0x04, 0x46, 0x01, 0x25}));
    // Also shows that decoding leaves the frequency alone although the step is 5 kHz: 446.0125 MHz
    // is a multiple of 12.5 kHz and so already on the raster.
    EXPECT_EQ(decode(img).channels[1].rxfq, 446'012'500);
}

TEST_F(Codec, FrequencyDecodesNibblesAboveNineAndIsLimited) {
    Image img{};
    // Eight nines are nearly 10 GHz, more than an int32_t holds in hertz, so the limit of 999.995
    // MHz has to be applied before the value is narrowed.
    put(img, record(0) + 3, {0x99, 0x99, 0x99, 0x99});
    // The nibble A counts as 10 at its place: 4'000'000 + 400'000 + 10 * 10'000 = 4'500'000 units,
    // which is 450 MHz.
    put(img, record(1) + 3, {0x04, 0x4A, 0x00, 0x00});  // 4, 4, 10 ... in units of 100 Hz
    put(img, 0x2B, {0x99, 0x99, 0x99, 0x99});
    put(img, 0x4C, {0xFF, 0xFF, 0xFF, 0xFF});
    RadioData v = decode(img);
    EXPECT_EQ(v.channels[0].rxfq, 999'995'000);
    EXPECT_EQ(v.channels[1].rxfq, 450'000'000);
    EXPECT_EQ(v.factory.FQ1RANL, 999'995'000);
    EXPECT_EQ(v.factory.IFFREQ, 999'995'000);
}

TEST_F(Codec, BcdFieldsOfTheFactoryAndAlignmentData) {
    d.factory.MODELVER = 7;
    d.factory.SERINO = 123456;
    d.factory.PRODATE = 61231;
    d.factory.RTXPOW = 50;
    d.alignment.VCOSFT = 140;
    Image img = build();
    EXPECT_EQ(at(img, 0x22, 1), (Bytes{0x07}));
    EXPECT_EQ(at(img, 0x23, 3), (Bytes{0x12, 0x34, 0x56}));
    EXPECT_EQ(at(img, 0x26, 3), (Bytes{0x06, 0x12, 0x31}));
    EXPECT_EQ(at(img, 0x29, 2), (Bytes{0x00, 0x50}));
    EXPECT_EQ(at(img, 0x12, 2), (Bytes{0x01, 0x40}));

    // nibbles above 9 count at their value; the limits are applied afterwards
    img = {};
    put(img, 0x22, {0xA5});              // 10 tens, 5 units: 105
    put(img, 0x23, {0xFF, 0xFF, 0xFF});  // 1,666,665
    put(img, 0x26, {0x00, 0x0A, 0x00});  // 1,000
    put(img, 0x29, {0x1A, 0x00});        // 1,000 + 1,000
    put(img, 0x12, {0xA0, 0x00});        // 10 thousands: 10,000
    RadioData v = decode(img);
    // Three of the five values have more digits than their field and are cut to 99, 999999 and
    // 9999. PRODATE and RTXPOW fit and show the nibble A carried into the next digit.
    EXPECT_EQ(v.factory.MODELVER, 99);
    EXPECT_EQ(v.factory.SERINO, 999999);
    EXPECT_EQ(v.factory.PRODATE, 1000);
    EXPECT_EQ(v.factory.RTXPOW, 2000);
    EXPECT_EQ(v.alignment.VCOSFT, 9999);
}

TEST_F(Codec, AlignmentBytesInTheirPlaces) {
    radio::AlignmentData& a = d.alignment;
    // Paired with offsets by index, so both lists must keep the same order. Offset 0x02 is skipped
    // because it is reserved.
    uint8_t* const fields[] = {&a.REFFQDA, &a.TXHPOW, &a.TXLPOW,  &a.VOLDAT,  &a.SQLDAT,
                               &a.SMT1LV,  &a.SMTFLV, &a.MAXSNSH, &a.MAXSNSM, &a.MAXSNSL,
                               &a.AJDFQH,  &a.AJDFQM, &a.AJDFQL};
    const int offsets[] = {0x00, 0x01, 0x03, 0x04, 0x05, 0x06, 0x07,
                           0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D};
    // Different values from 0xF0 to 0xFC, so two swapped fields show. They are above 99 too, which
    // proves these bytes plain binary and not BCD.
    for (int n = 0; n < 13; ++n) *fields[n] = static_cast<uint8_t>(0xF0 + n);
    Image img = build();
    for (int n = 0; n < 13; ++n) EXPECT_EQ(img[offsets[n]], 0xF0 + n) << "offset " << offsets[n];
    EXPECT_EQ(img[0x02], 0);  // reserved
    // A value in the reserved byte must not change what is decoded.
    put(img, 0x02, {0x5A});
    EXPECT_EQ(decode(img).alignment, a);
}

TEST_F(Codec, FactoryFrequenciesInTheirPlaces) {
    radio::FactoryData& f = d.factory;
    int32_t* const fields[] = {&f.FQ1RANL, &f.FQ1RANH, &f.FQ2RANL, &f.FQ2RANH,
                               &f.FQ3RANL, &f.FQ3RANH, &f.FQRESET, &f.IFFREQ};
    const int offsets[] = {0x2B, 0x2F, 0x33, 0x37, 0x3B, 0x3F, 0x43, 0x4C};
    // The megahertz digit is the index, so each field has its own second byte: n = 3 gives 103
    // MHz, 01 03 00 00. This works for n below 10 only, as the expected byte is not converted to
    // BCD.
    for (int n = 0; n < 8; ++n) *fields[n] = 100'000'000 + 1'000'000 * n;
    Image img = build();
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(at(img, offsets[n], 4), (Bytes{0x01, static_cast<uint8_t>(n), 0x00, 0x00}))
            << "offset " << offsets[n];
    EXPECT_EQ(at(img, 0x47, 4), (Bytes{0, 0, 0, 0}));  // reserved
}

TEST_F(Codec, ModelNumberLosesBitFifteen) {
    // The model number is plain binary with 15 bits: 0x8005 is stored as 00 05, and FF FF reads as
    // 0x7FFF, 32767.
    d.factory.MODELNO = 0x8005;
    Image img = build();
    EXPECT_EQ(at(img, 0x20, 2), (Bytes{0x00, 0x05}));
    EXPECT_EQ(decode(img).factory.MODELNO, 5);
    EXPECT_EQ(decode_bytes(0x20, {0xFF, 0xFF}).factory.MODELNO, 32767);
    EXPECT_EQ(decode_bytes(0x20, {0x12, 0x34}).factory.MODELNO, 0x1234);
}

TEST_F(Codec, DeviationAdjustIsWrittenWholeAndReadInTwoBits) {
    // 5 is binary 101; the byte keeps it whole, but reading takes the low two bits, 01. Values up
    // to 3 therefore survive a round trip.
    d.alignment.DEVIAJD = 5;
    Image img = build();
    EXPECT_EQ(at(img, 0x0F, 1), (Bytes{0x05}));
    EXPECT_EQ(decode(img).alignment.DEVIAJD, 1);
}

TEST_F(Codec, TimeOutTimerKeepsItsLowSixBits) {
    // The timer shares its byte with DTMF1ST, which has the low two bits. 70 * 4 = 280 loses 256
    // and leaves 24, which reads back as 24 / 4 = 6, or 70 - 64.
    d.options.TOTTIME = 70;
    d.options.DTMF1ST = 3;
    Image img = build();
    EXPECT_EQ(at(img, 0x50, 1), (Bytes{(70 * 4) % 256 | 3}));
    RadioData v = decode(img);
    EXPECT_EQ(v.options.TOTTIME, 6);
    EXPECT_EQ(v.options.DTMF1ST, 3);
}

TEST_F(Codec, PasswordIsOneDigitPerByte) {
    d.options.PASSSTR = 1234;
    EXPECT_EQ(at(build(), 0x53, 4), (Bytes{0x01, 0x02, 0x03, 0x04}));
    struct Case {
        Bytes bytes;
        uint16_t value;
    } cases[] = {
        {{0x10, 0x22, 0x03, 0x34}, 234},   // only the low nibbles count
        {{0x00, 0x00, 0x0A, 0x00}, 100},   // 10 tens: above four digits
        {{0x0F, 0x0F, 0x0F, 0x0F}, 9999},  // limited
    };
    // The last case is 15 in all four places, 15 * 1111 = 16665, and is limited to 9999. In the
    // first the upper nibbles are dropped, leaving the digits 0 2 3 4.
    for (const Case& c : cases) EXPECT_EQ(decode_bytes(0x53, c.bytes).options.PASSSTR, c.value);
}

TEST_F(Codec, OptionBitFields) {
    // Neighbouring switches mostly get opposite values, so a field one bit off changes the
    // expected bytes. 0xF9, for example, is 1111 10 01: TOTPENA 15, DTMFBUR 2, DTMFTXIT 1.
    radio::OptionData& o = d.options;
    o.TOTPENA = 15;
    o.DTMFBUR = 2;
    o.DTMFTXIT = 1;
    o.BEEPSD = 1;
    o.LCDDSP = 1;
    o.LOWPTT = 0;
    o.APOFLAG = 1;
    o.LOWBATT = 0;
    o.PASSWDSW = 1;
    o.CONVMODE = 2;
    o.KLFLSW = 1;
    o.MONIKEY = 0;
    o.PWRCHG = 1;
    o.TSQCHG = 0;
    o.SCANOP = 1;
    o.TOBURST = 0;
    o.SCANMD = 3;
    o.SCANSW = 2;
    o.KLFLKEY = 3;
    o.RXFQEXP = 0;
    o.TXFQEXP = 1;
    o.OVERWR = 1;
    Image img = build();
    EXPECT_EQ(at(img, 0x51, 2), (Bytes{0xF9, 0x69}));
    EXPECT_EQ(at(img, 0x59, 3), (Bytes{0xAA, 0xE3, 0x48}));
    EXPECT_EQ(decode(img).options, o);
}

TEST_F(Codec, FactoryAndAlignmentSwitches) {
    d.alignment.AUTALG = 1;
    d.alignment.MNLALG = 0;
    d.alignment.DEVISL = 1;
    d.factory.ALIGNSW = 1;
    d.factory.HETERO = 0;
    Image img = build();
    // 0xA0 is binary 101 in the top three bits: AUTALG on, MNLALG off, DEVISL on. In 0x4B the top
    // bit is ALIGNSW and the one below it HETERO.
    EXPECT_EQ(at(img, 0x0E, 1), (Bytes{0xA0}));
    EXPECT_EQ(at(img, 0x4B, 1), (Bytes{0x80}));
    RadioData v = decode_bytes(0x0E, {0xFF});
    EXPECT_EQ(v.alignment.AUTALG, 1);
    EXPECT_EQ(v.alignment.MNLALG, 1);
    EXPECT_EQ(v.alignment.DEVISL, 1);
}

TEST_F(Codec, StepWordThroughItsTable) {
    // The option is an index, but the image holds the step itself in units of 100 Hz in BCD: index
    // 2 is 12.5 kHz, stored as 01 25.
    d.options.TUSTEP = 2;
    EXPECT_EQ(at(build(), 0x57, 2), (Bytes{0x01, 0x25}));
    d.options.TUSTEP = 6;
    EXPECT_EQ(at(build(), 0x57, 2), (Bytes{0x03, 0x00}));
    d.options.TUSTEP = 9;  // not a step: stored as entry 0
    EXPECT_EQ(at(build(), 0x57, 2), (Bytes{0x00, 0x50}));
    EXPECT_EQ(decode_bytes(0x57, {0x02, 0x50}).options.TUSTEP, 5);
    EXPECT_EQ(decode_bytes(0x57, {0x01, 0x24}).options.TUSTEP, 0);  // not a step: 5 kHz
    // the bytes of 5 kHz the wrong way round
    EXPECT_EQ(decode_bytes(0x57, {0x50, 0x00}).options.TUSTEP, 0);
}

TEST_F(Codec, ToneWordsThroughTheirTable) {
    // Tones are indices here and tenths of a hertz in BCD in the image: 100.0 Hz is 10 00. Reading
    // needs an exact match, so 10 01 is not rounded to the nearest tone but falls back to index 0.
    d.channels[3].tdecfq = 12;  // 100.0 Hz
    d.channels[3].tencfq = 49;  // 254.1 Hz
    Image img = build();
    EXPECT_EQ(at(img, record(3) + 9, 2), (Bytes{0x10, 0x00}));
    EXPECT_EQ(at(img, record(3) + 12, 2), (Bytes{0x25, 0x41}));
    put(img, record(4) + 9, {0x10, 0x01});   // not a tone: 67.0 Hz
    put(img, record(4) + 12, {0x18, 0x62});  // 186.2 Hz
    RadioData v = decode(img);
    EXPECT_EQ(v.channels[3].tdecfq, 12);
    EXPECT_EQ(v.channels[3].tencfq, 49);
    EXPECT_EQ(v.channels[4].tdecfq, 0);
    EXPECT_EQ(v.channels[4].tencfq, 35);
}

// A priority label is read as every BCD field is (nibbles above 9 at their value, 00 1A is
// channel 20); it is the label placing a received block that must be true BCD (image_test).
TEST_F(Codec, PriorityChannelLabels) {
    struct Case {
        uint8_t first, second, prich;
    } cases[] = {
        {0x00, 0x07, 7},  {0x00, 0x39, 39}, {0x00, 0x45, 41}, {0x00, 0x40, 41}, {0x0C, 0x00, 40},
        {0x0A, 0x00, 41}, {0x07, 0x00, 41}, {0x0C, 0x55, 40}, {0x00, 0x1A, 20}, {0x00, 0xA0, 41},
    };
    // A number above 39 means the VFO, even 00 40: CAL is reached through 0C in the first byte
    // alone, whatever the second holds. The bytes are printed as int because a uint8_t would come
    // out as a character.
    for (const Case& c : cases)
        EXPECT_EQ(decode_bytes(record(2) + 14, {c.first, c.second}).channels[2].prich, c.prich)
            << int(c.first) << " " << int(c.second);
    d.channels[0].prich = 23;
    d.channels[1].prich = 40;
    d.channels[2].prich = 41;
    Image img = build();
    EXPECT_EQ(at(img, record(0) + 14, 2), (Bytes{0x00, 0x23}));
    EXPECT_EQ(at(img, record(1) + 14, 2), (Bytes{0x0C, 0x00}));
    EXPECT_EQ(at(img, record(2) + 14, 2), (Bytes{0x0A, 0x00}));
}

TEST_F(Codec, InUseBitAndChannelFlags) {
    radio::chblock& ch = d.channels[7];
    // Copied from a channel in use so that frequencies, tones and priority channel are valid; the
    // flags are then set on top.
    ch = d.channels[0];
    ch.delete_ = 1;  // a deleted record is encoded completely
    ch.skip = 1;
    ch.bclo = 1;
    ch.save = 1;
    ch.sqltype = 5;
    ch.tdec = 1;
    ch.tenc = 1;
    ch.prisw = 1;
    ch.txinh = 1;
    ch.txpow = 2;
    ch.pttid = 1;
    Image img = build();
    // Bit 7 is clear since the channel is deleted, although the rest of the record is filled in.
    // The second byte is the start of the receive frequency, 04 for 400 MHz, so the flags must not
    // spill into it.
    EXPECT_EQ(at(img, record(7) + 2, 2), (Bytes{0x43, 0x04}));
    EXPECT_EQ(at(img, record(7) + 8, 1), (Bytes{0xB9}));
    EXPECT_EQ(at(img, record(7) + 16, 1), (Bytes{0xD0}));
    EXPECT_EQ(decode(img).channels[7], ch);

    // records 40 and 41 are in use whatever the bit says
    RadioData v = decode_bytes(record(5) + 2, {0x80});
    EXPECT_EQ(v.channels[5].delete_, 0);
    EXPECT_EQ(v.channels[6].delete_, 1);
    EXPECT_EQ(v.channels[40].delete_, 0);
    EXPECT_EQ(v.channels[41].delete_, 0);
}

TEST_F(Codec, SquelchCodeIsBcd3) {
    d.channels[0].dsqcode = 123;
    // Three digits take one and a half bytes, so the low nibble of the second is left 0: 123 is 12
    // 30.
    EXPECT_EQ(at(build(), record(0) + 21, 2), (Bytes{0x12, 0x30}));
    struct Case {
        Bytes bytes;
        int16_t code;
    } cases[] = {
        {{0x99, 0x90}, 999},
        {{0xFF, 0xF0}, 999},
        {{0x04, 0x27}, 42},  // the low nibble of +22 is not a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_bytes(record(0) + 21, c.bytes).channels[0].dsqcode, c.code);
}

// A record is the label, the count, then 16 bytes of dialdt starting at +2. These are raw bytes,
// not digits, so 0x85 passes unchanged and entry 15 sits at +17. A count of 0x20 is limited to 16,
// the size of dialdt.
TEST_F(Codec, AutoDialerRecords) {
    radio::dialblock& m9 = d.dialer[8];
    m9.dialcnt = 3;
    m9.dialdt[0] = 0x0E;
    m9.dialdt[1] = 0x85;
    m9.dialdt[15] = 0x20;  // beyond dialcnt: kept as it is
    Image img = build();
    EXPECT_EQ(at(img, dial_record(8), 19),
              (Bytes{0x09, 0x03, 0x0E, 0x85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0}));
    EXPECT_EQ(decode(img).dialer[8], m9);
    EXPECT_EQ(decode_bytes(dial_record(0) + 1, {0x20}).dialer[0].dialcnt, 16);
}

// ---------------------------------------------------------------- the transmit frequency

TEST_F(Codec, ShiftDownFrom446To441) {
    d.channels[0].rxfq = 446'000'000;
    d.channels[0].txfq = 441'000'000;
    Image img = build();
    // The low two bits of this byte hold the direction, 1 for down and 2 for up; the offset after
    // it is the unsigned difference, so 441 and 451 MHz both store 5 MHz.
    EXPECT_EQ(at(img, record(0) + 16, 1), (Bytes{0x61}));  // high power, direction 1
    EXPECT_EQ(at(img, record(0) + 17, 4), (Bytes{0x00, 0x05, 0x00, 0x00}));
    EXPECT_EQ(at(img, record(0) + 24, 4), (Bytes{0x04, 0x41, 0x00, 0x00}));
    EXPECT_EQ(decode(img).channels[0].rxfq, 446'000'000);
    EXPECT_EQ(decode(img).channels[0].txfq, 441'000'000);

    d.channels[0].txfq = 451'000'000;
    img = build();
    EXPECT_EQ(at(img, record(0) + 16, 1), (Bytes{0x62}));  // direction 2
    EXPECT_EQ(at(img, record(0) + 17, 4), (Bytes{0x00, 0x05, 0x00, 0x00}));
    EXPECT_EQ(decode(img).channels[0].txfq, 451'000'000);
}

TEST_F(Codec, TransmitFrequencyIsRebuiltNotRead) {
    struct Case {
        uint8_t direction;
        Bytes offset;
        int32_t txfq;
    } cases[] = {
        {0, {0x00, 0x05, 0x00, 0x00}, 446'000'000},  // simplex: the offset is not used
        {1, {0x00, 0x05, 0x00, 0x00}, 441'000'000}, {2, {0x00, 0x05, 0x00, 0x00}, 451'000'000},
        {3, {0x00, 0x05, 0x00, 0x00}, 446'000'000},  // taken as simplex
        {1, {0x05, 0x00, 0x00, 0x00}, 0},            // below zero: 0
        {2, {0x99, 0x99, 0x99, 0x99}, 999'995'000},  // above the top: limited
        {2, {0x00, 0x00, 0x01, 0x27}, 446'015'000},  // snapped to the 5 kHz raster
    };
    // The last case adds 12.7 kHz to 446 MHz: 446.0127 is 2.3 kHz below 446.015 and 2.7 above
    // 446.010, so it is rounded to the nearest multiple, not down. The huge offset in the case
    // before would overflow 32 bits in hertz, so the sum must be limited in a wider type.
    for (const Case& c : cases) {
        Image img{};
        put(img, record(0) + 3, {0x04, 0x46, 0x00, 0x00});
        put(img, record(0) + 16, {c.direction});
        put(img, record(0) + 17, c.offset);
        put(img, record(0) + 24, {0x01, 0x23, 0x45, 0x67});  // disagrees: never read
        EXPECT_EQ(decode(img).channels[0].txfq, c.txfq) << int(c.direction);
    }
}

TEST_F(Codec, FrequenciesAreSnappedWithTheStepOfTheSameImage) {
    // 438.513 MHz is on no raster. Steps of 5 kHz give the nearest multiple, 438.515. The 25 kHz
    // step gives 438.5125, which is no multiple of 25 kHz, so it snaps on the 12.5 kHz raster.
    for (auto [step, rxfq] : {std::pair{Bytes{0x00, 0x50}, 438'515'000},     // 5 kHz
                              std::pair{Bytes{0x01, 0x25}, 438'512'500},     // 12.5 kHz
                              std::pair{Bytes{0x02, 0x50}, 438'512'500}}) {  // 25 kHz
        Image img{};
        put(img, 0x57, step);
        put(img, record(0) + 3, {0x04, 0x38, 0x51, 0x30});
        EXPECT_EQ(decode(img).channels[0].rxfq, rxfq);
    }
}

// ---------------------------------------------------------------- the family difference

TEST_F(Codec, ResetFrequencyOnlyInTheUhfFamily) {
    Image img{};
    put(img, 0x43, {0x04, 0x35, 0x00, 0x00});
    EXPECT_EQ(decode(img).factory.FQRESET, 435'000'000);

    use(Family::vhf);
    // Comparing everything shows that the four bytes do not leak into another field of the VHF
    // tables either.
    EXPECT_EQ(decode(img), decode(Image{}));  // the bytes at 0x43 mean nothing here
    EXPECT_EQ(decode(img).factory.FQRESET, 0);
    // The encoder ignores the field for this family, so the value is dropped without an error.
    d.factory.FQRESET = 435'000'000;
    EXPECT_EQ(at(build(), 0x43, 4), (Bytes{0, 0, 0, 0}));
}

// ---------------------------------------------------------------- round trips

// Bytes that hit the interesting cases more often than uniform noise would: valid BCD,
// the label bytes, table words' bytes, the extremes.
Image random_image(std::mt19937& rng) {
    static const uint8_t special[] = {0x00, 0x0A, 0x0C, 0x06, 0x70, 0x01, 0x25, 0xFF, 0x99, 0x80};
    Image img;
    for (uint8_t& b : img) {
        // A quarter of the bytes are valid BCD and a quarter come from special; the other half are
        // uniform. The loop fills the whole image, which is why img needs no initial value.
        switch (rng() % 4) {
            case 0:
                b = static_cast<uint8_t>((rng() % 10) << 4 | rng() % 10);
                break;
            case 1:
                b = special[rng() % std::size(special)];
                break;
            default:
                b = static_cast<uint8_t>(rng());
        }
    }
    return img;
}

TEST_F(Codec, DecodeBuildDecodeGivesTheSameValues) {
    std::mt19937 rng(20261223);
    for (Family f : {Family::uhf, Family::vhf}) {
        use(f);
        for (int n = 0; n < 300; ++n) {
            // The random image itself is not compared with built, as decoding limits, snaps and
            // drops bits. From the first decoded values on nothing may change: they decode the
            // same again, and encoding them once more gives the same bytes.
            RadioData first = decode(random_image(rng));
            Image built = radio::encode(first, f);
            ASSERT_EQ(decode(built), first) << "image " << n;
            ASSERT_EQ(radio::encode(decode(built), f), built) << "image " << n;
        }
    }
}

TEST_F(Codec, BuildDecodeBuildKeepsTheImageOfEditedTables) {
    // tables as the editors leave them: every value in its range, frequencies on the raster
    d.options.TUSTEP = 2;
    d.alignment.VCOSFT = 9876;
    d.factory.SERINO = 42;
    d.options.PASSSTR = 907;
    d.factory.MODELNO = 32767;
    for (int i = 0; i < 42; ++i) {
        radio::chblock& ch = d.channels[i];
        // CAL and the VFO must be in use here; decoding reads them so in any case, and a 1 would
        // not come back.
        ch.delete_ = i < 40 ? i % 3 == 0 : 0;
        // Multiples of 12.5 kHz, from 430 to 430.5125 MHz, so snapping leaves them alone. The next
        // line goes through shift down, simplex and shift up by 5 MHz in turn.
        ch.rxfq = 430'000'000 + 12'500 * i;
        ch.txfq = ch.rxfq + (i % 3 - 1) * 5'000'000;
        ch.tdecfq = i;
        ch.tencfq = 49 - i;
        ch.prich = static_cast<uint8_t>(i);
        // Spreads the codes up to 41 * 23 = 943, within the limit of 999; the tone indices above
        // likewise stay inside 0 to 49.
        ch.dsqcode = static_cast<int16_t>(i * 23);
        ch.txpow = i % 4;
    }
    d.dialer[4].dialcnt = 16;
    for (int j = 0; j < 16; ++j) d.dialer[4].dialdt[j] = static_cast<uint8_t>(j);
    Image img = build();
    EXPECT_EQ(decode(img), d);
    EXPECT_EQ(radio::encode(decode(img), family), img);
}

TEST_F(Codec, WorkingFieldIsNotInTheImage) {
    Image img = build();
    // wkch lives in the tables only: changing it must leave the image as it was, and decoding
    // gives 0. The values end at 241 and fit a uint8_t.
    for (int i = 0; i < 42; ++i) d.channels[i].wkch = static_cast<uint8_t>(200 + i);
    EXPECT_EQ(build(), img);
    EXPECT_EQ(decode(img).channels[5].wkch, 0);
}

// Decoding into a record replaces every value the image holds, and nothing else: the
// channels' working field and, in the VHF family, the reset frequency stay; writing an image
// in place writes every byte of it. The record decoded into holds other values in every byte
// first, so that a value the decode leaves out keeps the last file's value and shows.
TEST_F(Codec, DecodeInPlaceKeepsWhatTheImageDoesNotHold) {
    std::mt19937 rng(20270102);
    static_assert(std::is_trivially_copyable_v<RadioData>);
    for (Family f : {Family::uhf, Family::vhf}) {
        use(f);
        Image img = random_image(rng);
        RadioData into;
        std::memset(static_cast<void*>(&into), 0xA5, sizeof into);
        radio::decode(img, f, into);
        RadioData want = decode(img);
        for (int i = 0; i < 42; ++i) want.channels[i].wkch = 0xA5;
        if (f == Family::vhf) want.factory.FQRESET = static_cast<int32_t>(0xA5A5A5A5);
        EXPECT_EQ(into, want);

        Image written;
        written.fill(0xEE);
        radio::encode(want, f, written);
        EXPECT_EQ(written, radio::encode(want, f));
    }
}

// ---------------------------------------------------------------- the tables

TEST(Tables, StepsAndTonesReadFromTheirWords) {
    EXPECT_EQ(radio::step_hz(0), 5'000);
    EXPECT_EQ(radio::step_hz(2), 12'500);
    EXPECT_EQ(radio::step_hz(6), 30'000);
    // One past the last step gives 0 rather than a read outside the table; the tones do the same
    // on both sides, at -1 and 50.
    EXPECT_EQ(radio::step_hz(7), 0);
    EXPECT_EQ(radio::tone_tenths_hz(0), 670);
    EXPECT_EQ(radio::tone_tenths_hz(12), 1000);
    EXPECT_EQ(radio::tone_tenths_hz(49), 2541);
    EXPECT_EQ(radio::tone_tenths_hz(-1), 0);
    EXPECT_EQ(radio::tone_tenths_hz(50), 0);
}

}  // namespace
