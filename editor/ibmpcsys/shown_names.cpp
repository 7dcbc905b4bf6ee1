// SPDX-License-Identifier: GPL-3.0-or-later
#include "ibmpcsys/shown_names.h"

#include <algorithm>
#include <map>

namespace {

// At least this much of a name's start and of its end stays around the part that tells it
// apart, where the name has that much before and after it: the end is the extension.
constexpr size_t START_KEPT = 3, END_KEPT = 4;

size_t common_prefix(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

size_t common_suffix(std::string_view a, std::string_view b, size_t limit) {
    size_t n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

}  // namespace

std::string cut_middle(std::string_view cells, size_t width) {
    if (cells.size() <= width) return std::string(cells);
    if (width == 0) return "";
    size_t head = (width - 1) / 2, tail = width - 1 - head;
    return std::string(cells.substr(0, head)) + "~" +
           std::string(cells.substr(cells.size() - tail));
}

std::string cut_showing(std::string_view cells, size_t width, NamePart part) {
    const size_t n = cells.size();
    if (n <= width) return std::string(cells);
    const size_t from = std::min(part.from, n), to = std::min(part.to, n);
    if (from >= to || width < 5) return cut_middle(cells, width);
    // h cells of the start, the part from `from` on in `mid` cells, t cells of the end; a "~"
    // for each run between them that is left out.
    size_t h = std::min(from, START_KEPT), t = std::min(n - to, END_KEPT), mid = to - from;
    auto marks = [&] { return (h < from ? 1u : 0u) + (from + mid < n - t ? 1u : 0u); };
    if (h + mid + t + marks() > width) {
        // The part does not fit whole: its beginning, where the names first differ.
        while (h + t + (h < from ? 1 : 0) + 2 > width) {
            if (t > h)
                --t;
            else
                --h;
        }
        mid = width - h - t - (h < from ? 1 : 0) - 1;
    } else {
        // Room to spare: more of the end, then of the start, in turn.
        while (h + mid + t + marks() < width) {
            if (t < n - to && (t <= h || h == from))
                ++t;
            else if (h < from)
                ++h;
            else
                break;
        }
    }
    std::string s(cells.substr(0, h));
    if (h < from) s += '~';
    s += cells.substr(from, mid);
    if (from + mid < n - t) s += '~';
    s += cells.substr(n - t);
    return s;
}

std::vector<std::string> told_apart(const std::vector<std::string_view>& alike, size_t width,
                                    std::vector<NamePart>* parts) {
    std::vector<std::string> forms;
    for (std::string_view a : alike) forms.push_back(cut_middle(a, width));
    if (parts) parts->assign(alike.size(), NamePart{});
    // Those still alike are shortened around where they differ among themselves, until each
    // looks like no other (or would only look the same whole).
    for (int pass = 0; pass < 16; ++pass) {
        std::map<std::string, std::vector<size_t>> by_form;
        for (size_t i = 0; i < forms.size(); ++i) by_form[forms[i]].push_back(i);
        bool changed = false;
        for (const auto& [form, group] : by_form) {
            if (group.size() < 2) continue;
            std::string_view first = alike[group[0]];
            size_t lo = first.size(), shortest = first.size();
            for (size_t i : group) {
                lo = std::min(lo, common_prefix(first, alike[i]));
                shortest = std::min(shortest, alike[i].size());
            }
            size_t hi = shortest - lo;
            for (size_t i : group) hi = std::min(hi, common_suffix(first, alike[i], hi));
            for (size_t i : group) {
                const NamePart part{lo, alike[i].size() - hi};
                std::string f = cut_showing(alike[i], width, part);
                changed = changed || f != forms[i];
                forms[i] = std::move(f);
                if (parts) (*parts)[i] = part;
            }
        }
        if (!changed) break;
    }
    return forms;
}
