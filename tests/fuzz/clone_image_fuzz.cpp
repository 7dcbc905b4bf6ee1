// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary 1688-byte images (the input cut or padded with zeros) through the codec, in both
// families. Aborts when a decoded value breaks the limits of the byte map; when the bytes the
// byte map never reads (the tail, the channel labels, the transmit frequency bytes, the dialer
// memory numbers, the VHF family's reset frequency) change what an image decodes to; when a
// built image holds anything in the tail or, for the VHF family, the reset frequency (the
// labels and memory numbers it writes are the records' own); or when the values do not come
// back whole from building and decoding again: decode(encode(decode(x))) == decode(x).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "radio/codec.h"
#include "radio/tables.h"

namespace {

using radio::Family;

void check(bool ok) {
    if (!ok) std::abort();
}

constexpr int CHANNELS = 0x060, CHANNEL_SIZE = 32, CH_TXFQ = 24;
constexpr int DIALER = 0x5A0, DIAL_SIZE = 24;
constexpr int TAIL = 0x678, RESET_FREQ = 0x43;
constexpr int32_t FREQ_MAX = 999'995'000;

bool freq_ok(int32_t hz) {
    return hz >= 0 && hz <= FREQ_MAX;
}
bool on_raster(int32_t hz) {
    return hz % 5'000 == 0 || hz % 12'500 == 0;
}

void check_limits(const radio::RadioData& d, Family family) {
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        const radio::chblock& ch = d.channels[i];
        check(freq_ok(ch.rxfq) && on_raster(ch.rxfq) && freq_ok(ch.txfq) && on_raster(ch.txfq));
        check(ch.tdecfq < radio::TONE_CODE_COUNT && ch.tencfq < radio::TONE_CODE_COUNT);
        check(ch.prich <= radio::CH_VFO && ch.dsqcode >= 0 && ch.dsqcode <= 999);
        check(ch.delete_ <= 1 && (i < radio::CH_CAL || ch.delete_ == 0));
        check(ch.sqltype <= 7 && ch.txpow <= 3 && ch.wkch == 0);
        check(ch.tdec <= 1 && ch.tenc <= 1 && ch.prisw <= 1 && ch.txinh <= 1 && ch.pttid <= 1);
        check(ch.bclo <= 1 && ch.skip <= 1 && ch.save <= 1);
    }
    for (const radio::dialblock& m : d.dialer) check(m.dialcnt <= 16);
    const radio::OptionData& o = d.options;
    check(o.TUSTEP < radio::CH_STEP_COUNT && o.PASSSTR <= 9999 && o.TOTTIME <= 63);
    check(o.TOTPENA <= 15 && o.DTMF1ST <= 3 && o.DTMFBUR <= 3 && o.DTMFTXIT <= 3);
    check(o.BEEPSD <= 3 && o.CONVMODE <= 3 && o.SCANMD <= 3 && o.SCANSW <= 3 && o.KLFLKEY <= 3);
    const radio::FactoryData& f = d.factory;
    check(f.MODELNO <= 32767 && f.MODELVER <= 99 && f.RTXPOW <= 9999);
    check(f.SERINO >= 0 && f.SERINO <= 999'999 && f.PRODATE >= 0 && f.PRODATE <= 999'999);
    for (int32_t hz : {f.FQ1RANL, f.FQ1RANH, f.FQ2RANL, f.FQ2RANH, f.FQ3RANL, f.FQ3RANH, f.IFFREQ})
        check(freq_ok(hz));
    check(family == Family::uhf ? freq_ok(f.FQRESET) : f.FQRESET == 0);
    check(f.ALIGNSW <= 1 && f.HETERO <= 1);
    check(d.alignment.DEVIAJD <= 3 && d.alignment.VCOSFT <= 9999);
}

// Sets every byte the byte map never reads in the family to `value`.
void fill_unread(radio::Image& img, Family family, uint8_t value) {
    std::fill(img.begin() + TAIL, img.end(), value);
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        int at = CHANNELS + CHANNEL_SIZE * i;
        img[at] = img[at + 1] = value;
        std::fill_n(img.begin() + at + CH_TXFQ, 4, value);
    }
    for (int k = 0; k < radio::DIAL_COUNT; ++k) img[DIALER + DIAL_SIZE * k] = value;
    if (family == Family::vhf) std::fill_n(img.begin() + RESET_FREQ, 4, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    radio::Image image{};
    std::memcpy(image.data(), data, std::min(size, image.size()));
    for (Family family : {Family::uhf, Family::vhf}) {
        radio::RadioData values = radio::decode(image, family);
        check_limits(values, family);

        radio::Image other = image;
        fill_unread(other, family, static_cast<uint8_t>(~image[TAIL]));
        check(radio::decode(other, family) == values);

        radio::Image built = radio::encode(values, family);
        check(std::all_of(built.begin() + TAIL, built.end(), [](uint8_t b) { return b == 0; }));
        if (family == Family::vhf)
            check(std::all_of(built.begin() + RESET_FREQ, built.begin() + RESET_FREQ + 4,
                              [](uint8_t b) { return b == 0; }));
        check(radio::decode(built, family) == values);
    }
    return 0;
}
