// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/differences.h"

#include <cstdio>

#include "cedit/cedit.h"
#include "common/common.h"
#include "common/factory.h"
#include "edit.h"
#include "platform/screen.h"
#include "qtedit/offscreen.h"
#include "radio/result_text.h"
#include "trans/trans.h"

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

// A row of the option, factory or alignment screen, drawn alone: its label (up to the colon)
// and its value.
template <typename Row>
Shown row(const char* part, const Row& r, int16_t cmd) {
    con::clrscr();
    r.dsp_func(cmd);
    std::string text = con::row_text(r.locy, r.locx, std::min(r.locx + 29, con::WIDTH));
    size_t colon = text.find(':');
    return {std::string(part) + " " + trimmed(text.substr(0, colon)),
            colon == std::string::npos ? "" : trimmed(text.substr(colon + 1))};
}

// The record of a block drawn as the rows of a screen table.
template <typename Row>
Record rows(const radio::Block& block, const char* part, const Row* table, int count) {
    Record r(radio::block_ref(block, 0));
    for (int16_t i = 0; i < count; ++i)
        if (table[i].dsp_func) r.values.push_back(row(part, table[i], i));
    return r;
}

// The last screen column of a channel table column.
int column_end(int i) {
    return i + 1 < CH_COLUMNS ? CH_COLUMN_X[i + 1] - 1 : con::WIDTH;
}

// The channel screen's column names, from its two heading lines.
std::vector<std::string> column_names() {
    con::clrscr();
    edit_title();
    std::vector<std::string> names;
    for (int i = 0; i < CH_COLUMNS; ++i) {
        std::string name = trimmed(con::row_text(5, CH_COLUMN_X[i], column_end(i))) + " " +
                           trimmed(con::row_text(6, CH_COLUMN_X[i], column_end(i)));
        names.push_back(trimmed(name));
    }
    return names;
}

// The tables of `image` drawn as the model's screens draw them; with `all_rows`, as the
// second variant draws them (every row and column there is).
std::vector<Record> records(const radio::Image& image, const Model& model, bool all_rows,
                            bool factory) {
    Model as = model;
    if (all_rows) as.first_variant = false;
    select_model(as);
    get_clone_buff(image.data());
    std::vector<Record> out;
    con::window(1, 1, con::WIDTH, con::HEIGHT);

    out.push_back(rows(radio::OPTION_BLOCK, "option", USER.data(), USER_ROWS));

    std::vector<std::string> names = column_names();
    for (int ch = 0; ch < CH_COUNT; ++ch) {
        Record r(radio::block_ref(radio::CHANNEL_BLOCK, ch));
        r.empty_channel = CHDATA[ch].delete_ != 0;
        int cmdo = std::min(ch, CH_TOP_MAX), cmdy = ch - cmdo;
        con::clrscr();
        dsp_chline(cmdy, cmdo);
        std::string where = radio::record_name(r.block);
        for (int i = 1; i < CH_COLUMNS; ++i) {  // column 0 is the channel's own number
            std::string cell = con::row_text(CH_FIRST_LINE + cmdy, CH_COLUMN_X[i], column_end(i));
            r.values.push_back({where + " " + names[i], trimmed(cell)});
        }
        out.push_back(r);
    }

    for (int m = 0; m < DIAL_COUNT; ++m) {
        Record r(radio::block_ref(radio::DIAL_BLOCK, m));
        char text[32];
        make_dial_str(m, text);
        std::string value = trimmed(text);
        r.values.push_back({radio::record_name(r.block), value.empty() ? "(empty)" : value});
        out.push_back(r);
    }

    if (factory) {
        out.push_back(rows(radio::FACTORY_BLOCK, "factory", FACT(), FACT_ROWS));
        out.push_back(rows(radio::ALIGNMENT_BLOCK, "alignment", ALIG.data(), ALIG_ROWS));
    }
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

}  // namespace

std::vector<std::string> differences(const radio::Image& a, const radio::Image& b,
                                     const Model& model, bool factory) {
    Offscreen screen(model);
    std::vector<Record> all_a = records(a, model, true, factory);
    std::vector<Record> all_b = records(b, model, true, factory);
    std::vector<Record> seen_a = records(a, model, false, factory);
    std::vector<Record> seen_b = records(b, model, false, factory);
    const std::string hidden =
        std::string(" (not shown for the ") +
        (model.first_variant ? model.profile->first_variant : model.profile->second_variant) + ")";

    std::vector<std::string> lines;
    for (size_t r = 0; r < all_a.size(); ++r) {
        const Record &ra = all_a[r], &rb = all_b[r];
        const radio::BlockRef& block = ra.block;
        if (differing_bytes(a, b, block).empty()) continue;
        size_t before = lines.size();
        if (ra.empty_channel != rb.empty_channel) {
            lines.push_back(radio::record_name(block) + ": " +
                            (ra.empty_channel ? "empty -> in use" : "in use -> empty"));
            continue;
        }
        // The first variant has no auto dialer at all.
        bool record_hidden = model.first_variant && block.command == radio::DIAL_BLOCK.command;
        for (size_t v = 0; v < ra.values.size(); ++v) {
            if (ra.values[v].text == rb.values[v].text) continue;
            bool seen = !record_hidden && seen_a[r].values[v].text != seen_b[r].values[v].text;
            lines.push_back(ra.values[v].where + ": " + ra.values[v].text + " -> " +
                            rb.values[v].text + (seen ? "" : hidden));
        }
        if (lines.size() == before)
            lines.push_back(radio::record_name(block) + ": bytes no setting shows differ at " +
                            differing_bytes(a, b, block));
    }
    return lines;
}

void print_differences(const std::vector<std::string>& lines, const char* indent) {
    for (const std::string& l : lines) std::printf("%s%s\n", indent, l.c_str());
}

std::string count_of(const std::vector<std::string>& lines) {
    if (lines.empty()) return "same";
    return std::to_string(lines.size()) + (lines.size() == 1 ? " difference" : " differences");
}

}  // namespace qtedit
