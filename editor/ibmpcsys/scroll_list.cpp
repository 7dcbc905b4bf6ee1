// SPDX-License-Identifier: GPL-3.0-or-later
#include "ibmpcsys/scroll_list.h"

#include <algorithm>

#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

// Moves a cursor through a list longer than its screen window. The position is a ListPlace, the
// window's first entry plus the cursor's line; move_in_list() computes a new one from a key
// without drawing, and run_list() loops over it, drawing through the caller's ListView. Keys that
// move_in_list() answers with nothing go to other_key, whose result ends the loop.
int page_of(const ScrollList& l) {
    return l.page > 0 ? l.page : l.lines;
}

ListPlace up(const ScrollList& l, int count, ListPlace at) {
    // In an empty list this asks for entry -1, which place_at() turns into the first place.
    if (l.wrap && at.entry() == 0) return place_at(l, count, count - 1);
    if (at.line > 0)
        --at.line;
    else if (at.top > 0)
        --at.top;
    return at;
}

ListPlace down(const ScrollList& l, int count, ListPlace at) {
    if (at.entry() + 1 >= count) return l.wrap && count > 0 ? ListPlace{} : at;
    if (at.line < l.lines - 1)
        ++at.line;
    else
        ++at.top;
    return at;
}

ListPlace page_up(const ScrollList& l, ListPlace at) {
    const int page = page_of(l);
    if (l.pages == PageKeys::scroll) {
        at.top = std::max(0, at.top - page);
    } else if (at.top >= page) {
        at.top -= page;
    } else {
        at = {};
    }
    return at;
}

ListPlace page_down(const ScrollList& l, int count, ListPlace at) {
    const int page = page_of(l);
    if (l.pages == PageKeys::scroll) {
        // The window stops when its last line shows the last entry: with 25 entries, 10 lines and
        // a page of 10, top 10 goes to 15, not 20.
        if (at.top + l.lines < count) at.top = std::min(at.top + page, count - l.lines);
    } else if (at.top + l.lines + page - 1 < count) {
        at.top += page;
    } else {
        at = place_at(l, count, count - 1);
    }
    return at;
}

bool is_jump(uint16_t key) {
    return key == key::PGUP || key == key::PGDN || key == key::HOME || key == key::END;
}

}  // namespace

ListPlace place_at(const ScrollList& l, int count, int entry) {
    if (entry < 0) return {};
    ListPlace at;
    at.top = std::max(0, std::min(entry, count - l.lines));
    at.line = entry - at.top;
    return at;
}

std::optional<ListPlace> move_in_list(const ScrollList& l, int count, ListPlace at, uint16_t key) {
    if (key == key::UP) return up(l, count, at);
    if (key == key::DOWN) return down(l, count, at);
    if (l.pages != PageKeys::none) {
        if (key == key::PGUP) return page_up(l, at);
        if (key == key::PGDN) return page_down(l, count, at);
    }
    if (l.home_end) {
        if (key == key::HOME) return ListPlace{};
        if (key == key::END) return count > 0 ? place_at(l, count, count - 1) : at;
    }
    // Page, Home and End keys that the list has switched off also end up here, so the caller can
    // give them a meaning.
    return std::nullopt;
}

int run_list(const ScrollList& l, int count, ListPlace& at, const ListView& view,
             uint16_t first_key) {
    auto draw_all = [&] {
        for (int j = 0; j < l.lines; ++j) view.draw(j, at.top + j < count ? at.top + j : -1, false);
        if (l.drop == DropKeys::on_redraw) flush_keys();
    };
    draw_all();
    // `first_key` serves the first pass; k is 0 on later passes, which makes them wait for a key.
    for (uint16_t k = first_key;; k = 0) {
        const int entry = at.entry() < count ? at.entry() : -1;
        if (view.before_key) view.before_key(entry);
        view.draw(at.line, entry, true);
        if (l.drop == DropKeys::before_each_key) flush_keys();
        if (k == 0) k = wait_key();
        // The cursor's line is drawn plain before the key is acted on, so no second marked line
        // stays behind when the cursor moves.
        view.draw(at.line, entry, false);

        if (k == key::F1 && l.help) {
            dsp_help(l.help);
        } else if (std::optional<ListPlace> to = move_in_list(l, count, at, k)) {
            // A jump redraws every line even if the window stayed put; a step within the window
            // needs just the old and new cursor lines, which the loop draws itself.
            const bool moved_window = to->top != at.top || (is_jump(k) && *to != at);
            at = *to;
            if (moved_window) draw_all();
        } else if (std::optional<int> result = view.other_key(k, at)) {
            return *result;
        }
    }
}
