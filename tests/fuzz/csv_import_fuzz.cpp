// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through the CSV channel list import, for a UHF radio as the editor starts one
// and for a VHF base file of its own (a rated power, narrow FM, channels that become empty
// when the list has no row for them). Aborts when an import would write anything but a
// complete table the radio holds exactly (every channel in the band, on the raster, each value
// in its range, a channel without a row as the rules have it, the same after the radio's image
// and back, the same after an export and an import again), or when it would write at all while
// a row was refused and bad rows are not to be left out.
#include <cstdlib>
#include <string_view>

#include "radio/channel_csv.h"
#include "radio/codec.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool flag(uint8_t v) {
    return v <= 1;
}

void check_table(const radio::ChannelTable& t, const radio::ChannelRules& rules) {
    radio::ChannelTable without = radio::empty_channel_table(rules.band_low);
    if (rules.base) {
        without = *rules.base;
        for (int i = 0; i < radio::MEMORY_CHANNELS; ++i) without[i].delete_ = 1;
    }
    auto held = [&](int32_t hz) {
        return hz >= rules.band_low && hz <= rules.band_high &&
               (hz % 5'000 == 0 || hz % 12'500 == 0);
    };
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        const radio::chblock& ch = t[i];
        check(flag(ch.delete_));
        if (ch.delete_) {
            check(i < radio::MEMORY_CHANNELS && ch == without[i]);
            continue;
        }
        if (ch == without[i]) continue;  // CAL or VFO without a row
        check(held(ch.rxfq) && held(ch.txfq));
        check(ch.tdecfq < 50 && ch.tencfq < 50 && ch.sqltype <= 7 && ch.dsqcode >= 0 &&
              ch.dsqcode <= 999 && ch.prich <= radio::CH_VFO && ch.txpow <= 3);
        check(flag(ch.tdec) && flag(ch.tenc) && flag(ch.bclo) && flag(ch.skip) && flag(ch.save) &&
              flag(ch.prisw) && flag(ch.txinh) && flag(ch.pttid) && ch.wkch == 0);
    }
}

void import_once(std::string_view text, const radio::RadioData& into, bool base,
                 radio::Family family) {
    radio::ChannelRules rules = radio::channel_rules(into, base);
    radio::ChannelImport r = radio::import_channels(text, rules);
    for (const radio::RowError& e : r.errors)
        check((e.line >= 1 || (e.line == 0 && !r.has_list)) && !e.reason.empty());
    check(r.has_list || !r.errors.empty());
    check(flag(r.deviation) && (!base || r.deviation == into.alignment.DEVISL));
    std::optional<radio::ChannelTable> strict = radio::table_to_write(r, false);
    check(strict.has_value() == (r.has_list && r.errors.empty()));
    std::optional<radio::ChannelTable> t = radio::table_to_write(r, true);
    check(t.has_value() == r.has_list);
    if (!t) return;
    check_table(*t, rules);

    radio::RadioData data = into;
    data.channels = *t;
    data.alignment.DEVISL = r.deviation;
    check(radio::decode(radio::encode(data, family), family).channels == *t);

    radio::ChannelImport again =
        radio::import_channels(radio::export_channels(*t, radio::list_radio(data)), rules);
    check(again.errors.empty() && again.channels == *t && again.deviation == r.deviation);
}

// A VHF radio of its own: a narrow band, 25 W, narrow FM, and channels in use.
radio::RadioData vhf_base() {
    radio::RadioData d = radio::initial_data(radio::Family::vhf);
    d.factory.FQ3RANL = 144'000'000;
    d.factory.FQ3RANH = 148'000'000;
    d.factory.RTXPOW = 250;
    d.alignment.DEVISL = 1;
    d.channels = radio::empty_channel_table(d.factory.FQ3RANL);
    for (int i : {0, 7, 39, radio::CH_CAL}) {
        radio::chblock& ch = d.channels[i];
        ch.delete_ = 0;
        ch.rxfq = 145'500'000 + i * 12'500;
        ch.txfq = ch.rxfq - 600'000;
        ch.tenc = ch.bclo = ch.prisw = 1;
        ch.tencfq = 8;
        ch.prich = 7;
        ch.txpow = 2;
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const radio::RadioData uhf = radio::initial_data(radio::Family::uhf);
    static const radio::RadioData vhf = vhf_base();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    import_once(text, uhf, false, radio::Family::uhf);
    import_once(text, vhf, true, radio::Family::vhf);
    return 0;
}
