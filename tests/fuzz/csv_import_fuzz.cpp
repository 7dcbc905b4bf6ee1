// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text through the CSV channel list import, for a UHF radio of the second variant
// and a VHF radio of the first. Aborts when an import would write anything but a complete table
// the radio holds exactly (every channel in the band, on the raster, each value in its range,
// the same after the radio's image and back, the same after an export and an import again),
// or when it would write at all while a row was refused and bad rows are not to be left out.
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
    radio::ChannelTable start = radio::empty_channel_table(rules.band_low);
    auto held = [&](int32_t hz) {
        return hz >= rules.band_low && hz <= rules.band_high &&
               (hz % 5'000 == 0 || hz % 12'500 == 0);
    };
    for (int i = 0; i < radio::CH_COUNT; ++i) {
        const radio::chblock& ch = t[i];
        check(flag(ch.delete_));
        if (ch.delete_) {
            check(i < radio::MEMORY_CHANNELS && ch == start[i]);
            continue;
        }
        check(held(ch.rxfq) && held(ch.txfq));
        check(ch.tdecfq < 50 && ch.tencfq < 50 && ch.sqltype <= 7 && ch.dsqcode >= 0 &&
              ch.dsqcode <= 999 && ch.prich <= radio::CH_VFO && ch.txpow >= 1 && ch.txpow <= 3);
        check(flag(ch.tdec) && flag(ch.tenc) && flag(ch.bclo) && flag(ch.skip) && flag(ch.save) &&
              flag(ch.prisw) && flag(ch.txinh) && flag(ch.pttid) && ch.wkch == 0);
        if (!rules.has_code_squelch) check(ch.sqltype == 0 && ch.pttid == 0);
        if (ch.prisw && ch.prich < radio::MEMORY_CHANNELS) check(t[ch.prich].delete_ == 0);
    }
}

void import_once(std::string_view text, const radio::ChannelRules& rules, radio::Family family) {
    radio::ChannelImport r = radio::import_channels(text, rules);
    for (const radio::RowError& e : r.errors) check(e.line >= 1 && !e.reason.empty());
    check(r.has_list || !r.errors.empty());
    std::optional<radio::ChannelTable> strict = radio::table_to_write(r, false);
    check(strict.has_value() == (r.has_list && r.errors.empty()));
    std::optional<radio::ChannelTable> t = radio::table_to_write(r, true);
    check(t.has_value() == r.has_list);
    if (!t) return;
    check_table(*t, rules);

    radio::RadioData data = radio::initial_data(family);
    data.factory.FQ3RANL = rules.band_low;
    data.factory.FQ3RANH = rules.band_high;
    data.channels = *t;
    check(radio::decode(radio::encode(data, family), family).channels == *t);

    radio::ChannelImport again = radio::import_channels(radio::export_channels(*t, 0), rules);
    check(again.errors.empty() && again.channels == *t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const radio::FamilyBands& uhf = radio::UHF_BANDS;
    const radio::FamilyBands& vhf = radio::VHF_BANDS;
    import_once(text, {uhf.fq3_low, uhf.fq3_high, true, "QT-741"}, radio::Family::uhf);
    import_once(text, {vhf.fq3_low, vhf.fq3_high, false, "QT-340"}, radio::Family::vhf);
    return 0;
}
