// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/differences.h"

#include <cstdio>

#include "radio/channel_text.h"
#include "radio/codec.h"
#include "radio/result_text.h"
#include "radio/setting_tables.h"
#include "radio/value_text.h"

namespace qtedit {

namespace {

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// One value as a screen shows it: where, what, and its text.
struct Shown {
    std::string where;  // "channel 05 Rx Freq.", "option Tuning step"
    std::string text;
};

// Every value of a part of the image (one record: a channel, the options, a dialer memory ...)
// as the screens show it.
struct Record {
    explicit Record(const radio::BlockRef& b) : block(b) {}
    radio::BlockRef block;
    bool empty_channel = false;
    std::vector<Shown> values;
};

// A setting as its row shows it: named by its label, and its value, or the dashes of a setting
// the model lacks.
Shown setting(const char* part, const radio::Setting& s, const radio::RadioData& r,
              const radio::Model& model) {
    return {std::string(part) + " " + radio::label_name(s),
            trimmed(radio::shown_value(s, r, model))};
}

Record options(const radio::RadioData& r, const radio::Model& model) {
    Record out(radio::block_ref(radio::OPTION_BLOCK, 0));
    for (int cell = 0; cell < radio::OPTION_CELLS; ++cell)
        if (const radio::Setting* s = radio::option_in_cell(cell))
            out.values.push_back(setting("option", *s, r, model));
    return out;
}

Record channel(const radio::RadioData& r, int ch, const radio::Model& model) {
    Record out(radio::block_ref(radio::CHANNEL_BLOCK, ch));
    const radio::chblock& c = r.channels[ch];
    out.empty_channel = c.delete_ != 0;
    const std::string where = radio::record_name(out.block);
    for (int i = 1; i < radio::CH_COLUMNS; ++i)  // column 0 is the channel's own number
        out.values.push_back(
            {where + " " + radio::column_name(i), trimmed(radio::channel_cell(c, ch, i, model))});
    return out;
}

Record dialer(const radio::RadioData& r, int m) {
    Record out(radio::block_ref(radio::DIAL_BLOCK, m));
    std::string value = trimmed(radio::dial_text(r.dialer[m]));
    out.values.push_back({radio::record_name(out.block), value.empty() ? "(empty)" : value});
    return out;
}

// The factory settings in the order of the family's column, then the alignment settings.
void factory_and_alignment(const radio::RadioData& r, const radio::Model& model,
                           std::vector<Record>& out) {
    Record factory(radio::block_ref(radio::FACTORY_BLOCK, 0));
    for (int e = 0; e < radio::FACTORY_ENTRIES; ++e)
        for (const radio::FactorySetting& f : radio::FACTORY_SETTINGS)
            if (f.entry(model.family()) == e)
                factory.values.push_back(setting("factory", f.setting, r, model));
    out.push_back(factory);
    Record alignment(radio::block_ref(radio::ALIGNMENT_BLOCK, 0));
    for (const radio::Setting& a : radio::ALIGNMENT_SETTINGS)
        alignment.values.push_back(setting("alignment", a, r, model));
    out.push_back(alignment);
}

// The values of `image` as the model's screens show them; with `all_rows`, as the second
// variant shows them (every row and column there is).
std::vector<Record> records(const radio::Image& image, const Model& model, bool all_rows,
                            bool factory) {
    Model as = model;
    if (all_rows) as.first_variant = false;
    const radio::RadioData r = radio::decode(image, model.family());
    std::vector<Record> out;
    out.push_back(options(r, as));
    for (int ch = 0; ch < radio::CH_COUNT; ++ch) out.push_back(channel(r, ch, as));
    for (int m = 0; m < radio::DIAL_COUNT; ++m) out.push_back(dialer(r, m));
    if (factory) factory_and_alignment(r, as, out);
    return out;
}
// The bytes of the block that differ, as image offsets.
std::string differing_bytes(const radio::Image& a, const radio::Image& b,
                            const radio::BlockRef& block) {
    std::string s;
    int shown = 0;
    for (int i = block.offset; i < block.offset + block.length; ++i) {
        if (a[i] == b[i]) continue;
        char at[16];
        std::snprintf(at, sizeof at, "%s0x%03X", shown ? ", " : "", i);
        s += at;
        ++shown;
    }
    return s;
}

// "00-03, 05, 07-39": record numbers, runs of three or more as ranges.
std::string ranges(const std::vector<int>& numbers, const char* format) {
    std::string s;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        char one[16];
        auto add = [&](int n) {
            std::snprintf(one, sizeof one, format, n);
            s += one;
        };
        if (!s.empty()) s += ", ";
        add(numbers[i]);
        if (j >= i + 2) {
            s += "-";
            add(numbers[j]);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return s;
}

// The records whose bytes no setting shows differ, counted by kind: "36 channels (00-03, 05,
// 07-39), dialer M2, options".
std::string counted(const std::vector<radio::BlockRef>& blocks) {
    std::vector<int> channels, memories;
    std::vector<std::string> parts, others;
    for (const radio::BlockRef& b : blocks) {
        if (b.command == radio::CHANNEL_BLOCK.command && b.record < 40)
            channels.push_back(b.record);
        else if (b.command == radio::DIAL_BLOCK.command)
            memories.push_back(b.record + 1);
        else
            others.push_back(radio::record_name(b));  // CAL, VFO, the options ...
    }
    if (channels.size() == 1) parts.push_back("channel " + ranges(channels, "%02d"));
    if (channels.size() > 1)
        parts.push_back(std::to_string(channels.size()) + " channels (" + ranges(channels, "%02d") +
                        ")");
    if (memories.size() == 1) parts.push_back("dialer " + ranges(memories, "M%d"));
    if (memories.size() > 1)
        parts.push_back(std::to_string(memories.size()) + " dialer memories (" +
                        ranges(memories, "M%d") + ")");
    parts.insert(parts.end(), others.begin(), others.end());
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

}  // namespace

Differences differences(const radio::Image& a, const radio::Image& b, const Model& model,
                        bool factory, const ByteListing& bytes) {
    std::vector<Record> all_a = records(a, model, true, factory);
    std::vector<Record> all_b = records(b, model, true, factory);
    std::vector<Record> seen_a = records(a, model, false, factory);
    std::vector<Record> seen_b = records(b, model, false, factory);
    const std::string hidden =
        std::string(" (not shown for the ") +
        (model.first_variant ? model.profile->first_variant : model.profile->second_variant) + ")";

    Differences d;
    std::vector<radio::BlockRef> only_bytes;  // the records no setting shows to differ
    size_t at = 0;                            // where their line goes: in the first one's place
    for (size_t r = 0; r < all_a.size(); ++r) {
        const Record &ra = all_a[r], &rb = all_b[r];
        const radio::BlockRef& block = ra.block;
        if (differing_bytes(a, b, block).empty()) continue;
        size_t before = d.lines.size();
        if (ra.empty_channel != rb.empty_channel) {
            d.lines.push_back(radio::record_name(block) + ": " +
                              (ra.empty_channel ? "empty -> in use" : "in use -> empty"));
            continue;
        }
        // The first variant has no auto dialer at all.
        bool record_hidden = model.first_variant && block.command == radio::DIAL_BLOCK.command;
        for (size_t v = 0; v < ra.values.size(); ++v) {
            if (ra.values[v].text == rb.values[v].text) continue;
            bool seen = !record_hidden && seen_a[r].values[v].text != seen_b[r].values[v].text;
            d.lines.push_back(ra.values[v].where + ": " + ra.values[v].text + " -> " +
                              rb.values[v].text + (seen ? "" : hidden));
        }
        if (d.lines.size() == before) {
            if (bytes.each)
                d.lines.push_back(radio::record_name(block) +
                                  ": bytes no setting shows differ at " +
                                  differing_bytes(a, b, block));
            else if (only_bytes.empty())
                at = d.lines.size();
            if (!bytes.each) only_bytes.push_back(block);
        }
    }
    d.count = d.lines.size() + only_bytes.size();
    if (only_bytes.size() == 1)
        d.lines.insert(d.lines.begin() + static_cast<long>(at),
                       radio::record_name(only_bytes[0]) + ": bytes no setting shows differ at " +
                           differing_bytes(a, b, only_bytes[0]));
    else if (!only_bytes.empty())
        d.lines.insert(d.lines.begin() + static_cast<long>(at),
                       counted(only_bytes) + ": bytes no setting shows differ" +
                           (bytes.hint.empty() ? "" : " (" + bytes.hint + ")"));
    return d;
}

void print_differences(const Differences& d, const char* indent) {
    for (const std::string& l : d.lines) std::printf("%s%s\n", indent, l.c_str());
}

std::string count_of(const Differences& d) {
    if (d.empty()) return "same";
    return std::to_string(d.count) + (d.count == 1 ? " difference" : " differences");
}

}  // namespace qtedit
