// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table: its initial contents and the rearrangements of the memory channels
// (insert, delete, sort) with the renumbering of the priority-channel references.
#include <algorithm>
#include <cstdint>

#include "cedit/cedit.h"

namespace {
constexpr int MEMORY_CHANNELS = 40;  // rows 0..39 take part in rearrangements
constexpr uint8_t WKCH_NEW = 0xFF;   // a row the rearrangement created
}  // namespace

void init_chdata() {
    for (int j = 0; j < CH_COUNT; ++j) {
        chblock& ch = CHDATA[j];
        ch = chblock{};
        ch.delete_ = (j >= 1 && j <= 39) ? 1 : 0;
        ch.rxfq = ch.txfq = FQ3RANL;
        ch.prich = CH_VFO;
        ch.txpow = 3;
        ch.wkch = static_cast<uint8_t>(j);
    }
    for (dialblock& d : DIALDATA) d = dialblock{};
}

void set_wkch() {
    for (int j = 0; j < CH_COUNT; ++j) CHDATA[j].wkch = static_cast<uint8_t>(j);
}

void ins_ch_data(int ch) {
    if (ch < 0 || ch >= 39) return;
    for (int j = 39; j > ch; --j) CHDATA[j] = CHDATA[j - 1];
    CHDATA[ch].wkch = WKCH_NEW;
}

void del_ch_data(int ch) {
    if (ch < 0) return;
    for (int j = ch; j < 39; ++j) CHDATA[j] = CHDATA[j + 1];
    CHDATA[39].delete_ = 1;
    CHDATA[39].wkch = WKCH_NEW;
}

// The key is worked out in 64 bits so that a frequency far outside every band (as a damaged
// file could bring) still sorts instead of overflowing.
int chsort_cmp(const chblock* chlo, const chblock* chhi) {
    auto key = [](const chblock* c) {
        return int64_t{c->delete_} * 1'000'000'000 + c->rxfq + c->wkch;
    };
    int64_t lo = key(chlo), hi = key(chhi);
    return lo < hi ? -1 : (lo > hi ? 1 : 0);
}

void sort_ch_data() {
    std::sort(CHDATA.begin(), CHDATA.begin() + MEMORY_CHANNELS,
              [](const chblock& a, const chblock& b) { return chsort_cmp(&a, &b) < 0; });
}

void srch_wkch() {
    for (chblock& row : CHDATA) {
        if (row.prich >= MEMORY_CHANNELS) continue;
        int found = -1;
        for (int k = 0; k < MEMORY_CHANNELS; ++k)
            if (CHDATA[k].wkch == row.prich) {
                found = k;
                break;
            }
        if (found >= 0) {
            row.prich = static_cast<uint8_t>(found);
        } else {
            row.prich = CH_VFO;
            row.prisw = 0;
        }
    }
}

int chk_max_mine() {
    int changed = 0;
    for (chblock& row : CHDATA) {
        if (row.rxfq < FQ3RANL || row.rxfq > FQ3RANH) {
            row.rxfq = row.txfq = FQ3RANL;
            changed = 1;
        }
        if (row.txfq < FQ3RANL || row.txfq > FQ3RANH) {
            row.txfq = row.rxfq;
            changed = 1;
        }
    }
    return changed;
}
