// The clone image conversion: each encoding pinned to literal bytes, the image of the
// initial tables byte for byte, the transmit-frequency rebuild and the round-trip rule.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "cedit/cedit.h"
#include "edit.h"
#include "trans/trans.h"

namespace {

using Image = std::array<uint8_t, CLONE_SIZE>;
using Bytes = std::vector<uint8_t>;

constexpr int record(int i) {
    return 0x60 + 32 * i;
}
constexpr int dial_record(int k) {
    return 0x5A0 + 24 * k;
}

// Everything get_clone_buff writes.
struct Tables {
    ChannelTables channels = CHANNELS;
    OptionData options = OPTIONS;
    FactoryData factory = FACTORY;
    AlignmentData alignment = ALIGNMENT;
    bool operator==(const Tables&) const = default;
};

class CloneImage : public ::testing::Test {
protected:
    void SetUp() override { use(UHF_PROFILE); }

    static void use(const FamilyProfile& p) {
        set_profile(p);
        reset_editor_globals();
        init_chdata();
    }
    // The image of the present tables, built over a buffer that is not zero to begin with.
    static Image build() {
        Image img;
        img.fill(0xEE);
        set_clone_buff(img.data());
        return img;
    }
    static void decode(const Image& img) { get_clone_buff(img.data()); }
    static Bytes at(const Image& img, int offset, int n) {
        return Bytes(img.begin() + offset, img.begin() + offset + n);
    }
    static void put(Image& img, int offset, const Bytes& b) {
        std::copy(b.begin(), b.end(), img.begin() + offset);
    }
    // An image with the given bytes in an otherwise zero image, decoded.
    static void decode_bytes(int offset, const Bytes& b) {
        Image img{};
        put(img, offset, b);
        decode(img);
    }
};

// ---------------------------------------------------------------- the initial tables

// The image of freshly initialised tables, written out by hand from the byte map.
Image initial_image(bool uhf) {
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
    put(0x51, {0x54});                    // TOTPENA 5, DTMFBUR 1
    put(0x52, {0xC2});                    // BEEPSD 3, LOWBATT 1
    put(0x57, {0x00, 0x50});              // 5 kHz step
    put(0x5A, {0x40});                    // SCANMD 1
    put(0x5B, {0xC0});                    // RXFQEXP 1, TXFQEXP 1
    const Bytes band3_low = uhf ? Bytes{0x04, 0x00, 0x00, 0x00} : Bytes{0x01, 0x30, 0x00, 0x00};
    for (int i = 0; i < 42; ++i) {
        int r = record(i);
        if (i < 40)
            put(r, {0x00, static_cast<uint8_t>((i / 10) << 4 | (i % 10))});
        else
            put(r, {i == 40 ? uint8_t{0x0C} : uint8_t{0x0A}, 0x00});
        put(r + 2, {i == 0 || i >= 40 ? uint8_t{0x80} : uint8_t{0x00}});
        put(r + 3, band3_low);
        put(r + 9, {0x06, 0x70});   // 67.0 Hz
        put(r + 12, {0x06, 0x70});  // 67.0 Hz
        put(r + 14, {0x0A, 0x00});  // priority channel VFO
        put(r + 16, {0x60});        // high power, simplex
        put(r + 24, band3_low);
    }
    for (int k = 0; k < 9; ++k) put(dial_record(k), {static_cast<uint8_t>(k + 1)});
    return img;
}

TEST_F(CloneImage, InitialTablesEncodeByteForByte) {
    for (bool uhf : {true, false}) {
        use(uhf ? UHF_PROFILE : VHF_PROFILE);
        Image img = build();
        Image expected = initial_image(uhf);
        for (int i = 0; i < CLONE_SIZE; ++i)
            ASSERT_EQ(img[i], expected[i])
                << (uhf ? "UHF" : "VHF") << " offset 0x" << std::hex << i;
    }
    EXPECT_EQ(at(initial_image(true), record(23), 2), (Bytes{0x00, 0x23}));
}

TEST_F(CloneImage, InitialImageDecodesToTheInitialTables) {
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        use(*p);
        Tables initial;
        Image img = build();
        CHANNELS = {};
        OPTIONS = {};
        ALIGNMENT = {};
        FACTORY = {};
        for (int i = 0; i < 42; ++i) CHDATA[i].wkch = initial.channels.CHDATA[i].wkch;
        if (!p->has_reset_freq) FQRESET = initial.factory.FQRESET;  // not in the VHF image
        decode(img);
        EXPECT_EQ(Tables{}, initial) << p->program_name;
    }
}

// ---------------------------------------------------------------- encodings

TEST_F(CloneImage, FrequencyIsHundredHertzUnitsInBcd) {
    CHDATA[0].rxfq = CHDATA[0].txfq = 446'012'500;
    CHDATA[1].rxfq = CHDATA[1].txfq = 446'012'550;  // the tens of Hz are lost
    Image img = build();
    EXPECT_EQ(at(img, record(0) + 3, 4), (Bytes{0x04, 0x46, 0x01, 0x25}));
    EXPECT_EQ(at(img, record(1) + 3, 4), (Bytes{0x04, 0x46, 0x01, 0x25}));
    decode(img);
    EXPECT_EQ(CHDATA[1].rxfq, 446'012'500);
}

TEST_F(CloneImage, FrequencyDecodesNibblesAboveNineAndIsLimited) {
    Image img{};
    put(img, record(0) + 3, {0x99, 0x99, 0x99, 0x99});
    put(img, record(1) + 3, {0x04, 0x4A, 0x00, 0x00});  // 4, 4, 10 ... in units of 100 Hz
    put(img, 0x2B, {0x99, 0x99, 0x99, 0x99});
    put(img, 0x4C, {0xFF, 0xFF, 0xFF, 0xFF});
    decode(img);
    EXPECT_EQ(CHDATA[0].rxfq, 999'995'000);
    EXPECT_EQ(CHDATA[1].rxfq, 450'000'000);
    EXPECT_EQ(FQ1RANL, 999'995'000);
    EXPECT_EQ(IFFREQ, 999'995'000);
}

TEST_F(CloneImage, BcdFieldsOfTheFactoryAndAlignmentData) {
    MODELVER = 7;
    SERINO = 123456;
    PRODATE = 61231;
    RTXPOW = 50;
    VCOSFT = 140;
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
    decode(img);
    EXPECT_EQ(MODELVER, 99);
    EXPECT_EQ(SERINO, 999999);
    EXPECT_EQ(PRODATE, 1000);
    EXPECT_EQ(RTXPOW, 2000);
    EXPECT_EQ(VCOSFT, 9999);
}

TEST_F(CloneImage, AlignmentBytesInTheirPlaces) {
    uint8_t* const fields[] = {&REFFQDA, &TXHPOW,  &TXLPOW,  &VOLDAT, &SQLDAT, &SMT1LV, &SMTFLV,
                               &MAXSNSH, &MAXSNSM, &MAXSNSL, &AJDFQH, &AJDFQM, &AJDFQL};
    const int offsets[] = {0x00, 0x01, 0x03, 0x04, 0x05, 0x06, 0x07,
                           0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D};
    for (int n = 0; n < 13; ++n) *fields[n] = static_cast<uint8_t>(0xF0 + n);
    Image img = build();
    for (int n = 0; n < 13; ++n) EXPECT_EQ(img[offsets[n]], 0xF0 + n) << "offset " << offsets[n];
    EXPECT_EQ(img[0x02], 0);  // reserved
    ALIGNMENT = {};
    put(img, 0x02, {0x5A});
    decode(img);
    for (int n = 0; n < 13; ++n) EXPECT_EQ(*fields[n], 0xF0 + n) << "offset " << offsets[n];
}

TEST_F(CloneImage, FactoryFrequenciesInTheirPlaces) {
    int32_t* const fields[] = {&FQ1RANL, &FQ1RANH, &FQ2RANL, &FQ2RANH,
                               &FQ3RANL, &FQ3RANH, &FQRESET, &IFFREQ};
    const int offsets[] = {0x2B, 0x2F, 0x33, 0x37, 0x3B, 0x3F, 0x43, 0x4C};
    for (int n = 0; n < 8; ++n) *fields[n] = 100'000'000 + 1'000'000 * n;
    Image img = build();
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(at(img, offsets[n], 4), (Bytes{0x01, static_cast<uint8_t>(n), 0x00, 0x00}))
            << "offset " << offsets[n];
    EXPECT_EQ(at(img, 0x47, 4), (Bytes{0, 0, 0, 0}));  // reserved
}

TEST_F(CloneImage, ModelNumberLosesBitFifteen) {
    MODELNO = 0x8005;
    Image img = build();
    EXPECT_EQ(at(img, 0x20, 2), (Bytes{0x00, 0x05}));
    decode(img);
    EXPECT_EQ(MODELNO, 5);
    decode_bytes(0x20, {0xFF, 0xFF});
    EXPECT_EQ(MODELNO, 32767);
    decode_bytes(0x20, {0x12, 0x34});
    EXPECT_EQ(MODELNO, 0x1234);
}

TEST_F(CloneImage, DeviationAdjustIsWrittenWholeAndReadInTwoBits) {
    DEVIAJD = 5;
    Image img = build();
    EXPECT_EQ(at(img, 0x0F, 1), (Bytes{0x05}));
    decode(img);
    EXPECT_EQ(DEVIAJD, 1);
}

TEST_F(CloneImage, TimeOutTimerKeepsItsLowSixBits) {
    TOTTIME = 70;
    DTMF1ST = 3;
    Image img = build();
    EXPECT_EQ(at(img, 0x50, 1), (Bytes{(70 * 4) % 256 | 3}));
    decode(img);
    EXPECT_EQ(TOTTIME, 6);
    EXPECT_EQ(DTMF1ST, 3);
}

TEST_F(CloneImage, PasswordIsOneDigitPerByte) {
    PASSSTR = 1234;
    Image img = build();
    EXPECT_EQ(at(img, 0x53, 4), (Bytes{0x01, 0x02, 0x03, 0x04}));
    decode_bytes(0x53, {0x10, 0x22, 0x03, 0x34});  // only the low nibbles count
    EXPECT_EQ(PASSSTR, 234);
    decode_bytes(0x53, {0x00, 0x00, 0x0A, 0x00});  // 10 tens: above four digits
    EXPECT_EQ(PASSSTR, 100);
    decode_bytes(0x53, {0x0F, 0x0F, 0x0F, 0x0F});
    EXPECT_EQ(PASSSTR, 9999);
}

TEST_F(CloneImage, OptionBitFields) {
    TOTPENA = 15;
    DTMFBUR = 2;
    DTMFTXIT = 1;
    BEEPSD = 1;
    LCDDSP = 1;
    LOWPTT = 0;
    APOFLAG = 1;
    LOWBATT = 0;
    PASSWDSW = 1;
    CONVMODE = 2;
    KLFLSW = 1;
    MONIKEY = 0;
    PWRCHG = 1;
    TSQCHG = 0;
    SCANOP = 1;
    TOBURST = 0;
    SCANMD = 3;
    SCANSW = 2;
    KLFLKEY = 3;
    RXFQEXP = 0;
    TXFQEXP = 1;
    OVERWR = 1;
    Tables before;
    Image img = build();
    EXPECT_EQ(at(img, 0x51, 2), (Bytes{0xF9, 0x69}));
    EXPECT_EQ(at(img, 0x59, 3), (Bytes{0xAA, 0xE3, 0x48}));
    OPTIONS = {};
    decode(img);
    EXPECT_EQ(Tables{}, before);
}

TEST_F(CloneImage, FactoryAndAlignmentSwitches) {
    AUTALG = 1;
    MNLALG = 0;
    DEVISL = 1;
    ALIGNSW = 1;
    HETERO = 0;
    Image img = build();
    EXPECT_EQ(at(img, 0x0E, 1), (Bytes{0xA0}));
    EXPECT_EQ(at(img, 0x4B, 1), (Bytes{0x80}));
    decode_bytes(0x0E, {0xFF});
    EXPECT_EQ(AUTALG, 1);
    EXPECT_EQ(MNLALG, 1);
    EXPECT_EQ(DEVISL, 1);
}

TEST_F(CloneImage, StepWordThroughItsTable) {
    TUSTEP = 2;
    EXPECT_EQ(at(build(), 0x57, 2), (Bytes{0x01, 0x25}));
    TUSTEP = 6;
    EXPECT_EQ(at(build(), 0x57, 2), (Bytes{0x03, 0x00}));
    decode_bytes(0x57, {0x02, 0x50});
    EXPECT_EQ(TUSTEP, 5);
    decode_bytes(0x57, {0x01, 0x24});  // not a step: 5 kHz
    EXPECT_EQ(TUSTEP, 0);
    decode_bytes(0x57, {0x50, 0x00});  // the bytes of 5 kHz the wrong way round
    EXPECT_EQ(TUSTEP, 0);
}

TEST_F(CloneImage, ToneWordsThroughTheirTable) {
    CHDATA[3].tdecfq = 12;  // 100.0 Hz
    CHDATA[3].tencfq = 49;  // 254.1 Hz
    Image img = build();
    EXPECT_EQ(at(img, record(3) + 9, 2), (Bytes{0x10, 0x00}));
    EXPECT_EQ(at(img, record(3) + 12, 2), (Bytes{0x25, 0x41}));
    put(img, record(4) + 9, {0x10, 0x01});   // not a tone: 67.0 Hz
    put(img, record(4) + 12, {0x18, 0x62});  // 186.2 Hz
    decode(img);
    EXPECT_EQ(CHDATA[3].tdecfq, 12);
    EXPECT_EQ(CHDATA[3].tencfq, 49);
    EXPECT_EQ(CHDATA[4].tdecfq, 0);
    EXPECT_EQ(CHDATA[4].tencfq, 35);
}

TEST_F(CloneImage, PriorityChannelLabels) {
    struct Case {
        uint8_t first, second, prich;
    } cases[] = {
        {0x00, 0x07, 7},  {0x00, 0x39, 39}, {0x00, 0x45, 41}, {0x00, 0x40, 41},
        {0x0C, 0x00, 40}, {0x0A, 0x00, 41}, {0x07, 0x00, 41}, {0x0C, 0x55, 40},
    };
    for (const Case& c : cases) {
        decode_bytes(record(2) + 14, {c.first, c.second});
        EXPECT_EQ(CHDATA[2].prich, c.prich) << int(c.first) << " " << int(c.second);
    }
    CHDATA[0].prich = 23;
    CHDATA[1].prich = 40;
    CHDATA[2].prich = 41;
    Image img = build();
    EXPECT_EQ(at(img, record(0) + 14, 2), (Bytes{0x00, 0x23}));
    EXPECT_EQ(at(img, record(1) + 14, 2), (Bytes{0x0C, 0x00}));
    EXPECT_EQ(at(img, record(2) + 14, 2), (Bytes{0x0A, 0x00}));
}

TEST_F(CloneImage, InUseBitAndChannelFlags) {
    CHDATA[7] = CHDATA[0];
    CHDATA[7].delete_ = 1;  // a deleted record is encoded completely
    CHDATA[7].skip = 1;
    CHDATA[7].bclo = 1;
    CHDATA[7].save = 1;
    CHDATA[7].sqltype = 5;
    CHDATA[7].tdec = 1;
    CHDATA[7].tenc = 1;
    CHDATA[7].prisw = 1;
    CHDATA[7].txinh = 1;
    CHDATA[7].txpow = 2;
    CHDATA[7].pttid = 1;
    Image img = build();
    EXPECT_EQ(at(img, record(7) + 2, 2), (Bytes{0x43, 0x04}));
    EXPECT_EQ(at(img, record(7) + 8, 1), (Bytes{0xB9}));
    EXPECT_EQ(at(img, record(7) + 16, 1), (Bytes{0xD0}));
    chblock expected = CHDATA[7];
    decode(img);
    EXPECT_EQ(CHDATA[7], expected);

    img = {};
    put(img, record(5) + 2, {0x80});
    decode(img);  // records 40 and 41 are in use whatever the bit says
    EXPECT_EQ(CHDATA[5].delete_, 0);
    EXPECT_EQ(CHDATA[6].delete_, 1);
    EXPECT_EQ(CHDATA[40].delete_, 0);
    EXPECT_EQ(CHDATA[41].delete_, 0);
}

TEST_F(CloneImage, SquelchCodeIsBcd3) {
    CHDATA[0].dsqcode = 123;
    EXPECT_EQ(at(build(), record(0) + 21, 2), (Bytes{0x12, 0x30}));
    decode_bytes(record(0) + 21, {0x99, 0x90});
    EXPECT_EQ(CHDATA[0].dsqcode, 999);
    decode_bytes(record(0) + 21, {0xFF, 0xF0});
    EXPECT_EQ(CHDATA[0].dsqcode, 999);
    decode_bytes(record(0) + 21, {0x04, 0x27});  // the low nibble of +22 is not a digit
    EXPECT_EQ(CHDATA[0].dsqcode, 42);
}

TEST_F(CloneImage, AutoDialerRecords) {
    DIALDATA[8].dialcnt = 3;
    DIALDATA[8].dialdt[0] = 0x0E;
    DIALDATA[8].dialdt[1] = 0x85;
    DIALDATA[8].dialdt[15] = 0x20;  // beyond dialcnt: kept as it is
    Image img = build();
    EXPECT_EQ(at(img, dial_record(8), 19),
              (Bytes{0x09, 0x03, 0x0E, 0x85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0}));
    dialblock expected = DIALDATA[8];
    decode(img);
    EXPECT_EQ(DIALDATA[8], expected);
    decode_bytes(dial_record(0) + 1, {0x20});
    EXPECT_EQ(DIALDATA[0].dialcnt, 16);
}

// ---------------------------------------------------------------- the transmit frequency

TEST_F(CloneImage, ShiftDownFrom446To441) {
    CHDATA[0].rxfq = 446'000'000;
    CHDATA[0].txfq = 441'000'000;
    Image img = build();
    EXPECT_EQ(at(img, record(0) + 16, 1), (Bytes{0x61}));  // high power, direction 1
    EXPECT_EQ(at(img, record(0) + 17, 4), (Bytes{0x00, 0x05, 0x00, 0x00}));
    EXPECT_EQ(at(img, record(0) + 24, 4), (Bytes{0x04, 0x41, 0x00, 0x00}));
    decode(img);
    EXPECT_EQ(CHDATA[0].rxfq, 446'000'000);
    EXPECT_EQ(CHDATA[0].txfq, 441'000'000);

    CHDATA[0].txfq = 451'000'000;
    img = build();
    EXPECT_EQ(at(img, record(0) + 16, 1), (Bytes{0x62}));  // direction 2
    EXPECT_EQ(at(img, record(0) + 17, 4), (Bytes{0x00, 0x05, 0x00, 0x00}));
    decode(img);
    EXPECT_EQ(CHDATA[0].txfq, 451'000'000);
}

TEST_F(CloneImage, TransmitFrequencyIsRebuiltNotRead) {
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
    for (const Case& c : cases) {
        Image img{};
        put(img, record(0) + 3, {0x04, 0x46, 0x00, 0x00});
        put(img, record(0) + 16, {c.direction});
        put(img, record(0) + 17, c.offset);
        put(img, record(0) + 24, {0x01, 0x23, 0x45, 0x67});  // disagrees: never read
        decode(img);
        EXPECT_EQ(CHDATA[0].txfq, c.txfq) << int(c.direction);
    }
}

TEST_F(CloneImage, FrequenciesAreSnappedWithTheStepOfTheSameImage) {
    for (auto [step, rxfq] : {std::pair{Bytes{0x00, 0x50}, 438'515'000},     // 5 kHz
                              std::pair{Bytes{0x01, 0x25}, 438'512'500},     // 12.5 kHz
                              std::pair{Bytes{0x02, 0x50}, 438'512'500}}) {  // 25 kHz
        TUSTEP = step[0] == 0x00 ? 2 : 0;  // the step before the decode must not count
        Image img{};
        put(img, 0x57, step);
        put(img, record(0) + 3, {0x04, 0x38, 0x51, 0x30});
        decode(img);
        EXPECT_EQ(CHDATA[0].rxfq, rxfq);
    }
}

// ---------------------------------------------------------------- the family difference

TEST_F(CloneImage, ResetFrequencyOnlyInTheUhfFamily) {
    Image img{};
    put(img, 0x43, {0x04, 0x35, 0x00, 0x00});
    decode(img);
    EXPECT_EQ(FQRESET, 435'000'000);

    use(VHF_PROFILE);
    FQRESET = 12345;
    Image vhf{};
    decode(vhf);
    Tables zero_there;
    decode(img);
    EXPECT_EQ(Tables{}, zero_there);  // the bytes at 0x43 mean nothing here
    EXPECT_EQ(FQRESET, 12345);
    FQRESET = 435'000'000;
    EXPECT_EQ(at(build(), 0x43, 4), (Bytes{0, 0, 0, 0}));
}

// ---------------------------------------------------------------- round trips

TEST_F(CloneImage, DecodingLeavesTheImageAsItWas) {
    std::mt19937 rng(7);
    Image img;
    for (uint8_t& b : img) b = static_cast<uint8_t>(rng());
    Image copy = img;
    decode(img);
    EXPECT_EQ(img, copy);
}

// Bytes that hit the interesting cases more often than uniform noise would: valid BCD,
// the label bytes, table words' bytes, the extremes.
Image random_image(std::mt19937& rng) {
    static const uint8_t special[] = {0x00, 0x0A, 0x0C, 0x06, 0x70, 0x01, 0x25, 0xFF, 0x99, 0x80};
    Image img;
    for (uint8_t& b : img) {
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

TEST_F(CloneImage, DecodeBuildDecodeGivesTheSameTables) {
    std::mt19937 rng(20261223);
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        use(*p);
        for (int n = 0; n < 300; ++n) {
            Image img = random_image(rng);
            decode(img);
            Tables first;
            Image built = build();
            decode(built);
            ASSERT_EQ(Tables{}, first) << p->program_name << " image " << n;
            ASSERT_EQ(build(), built) << p->program_name << " image " << n;
        }
    }
}

TEST_F(CloneImage, BuildDecodeBuildKeepsTheImageOfEditedTables) {
    // tables as the editors leave them: every value in its range, frequencies on the raster
    TUSTEP = 2;
    VCOSFT = 9876;
    SERINO = 42;
    PASSSTR = 907;
    MODELNO = 32767;
    for (int i = 0; i < 42; ++i) {
        chblock& ch = CHDATA[i];
        ch.delete_ = i < 40 ? i % 3 == 0 : 0;
        ch.rxfq = 430'000'000 + 12'500 * i;
        ch.txfq = ch.rxfq + (i % 3 - 1) * 5'000'000;
        ch.tdecfq = i;
        ch.tencfq = 49 - i;
        ch.prich = static_cast<uint8_t>(i);
        ch.dsqcode = static_cast<int16_t>(i * 23);
        ch.txpow = i % 4;
    }
    DIALDATA[4].dialcnt = 16;
    for (int j = 0; j < 16; ++j) DIALDATA[4].dialdt[j] = static_cast<uint8_t>(j);
    Tables before;
    Image img = build();
    CHANNELS = {};
    for (int i = 0; i < 42; ++i) CHDATA[i].wkch = before.channels.CHDATA[i].wkch;
    decode(img);
    EXPECT_EQ(Tables{}, before);
    EXPECT_EQ(build(), img);
}

}  // namespace
