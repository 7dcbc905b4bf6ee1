// SPDX-License-Identifier: GPL-3.0-or-later
// The one scrolling list of the editor. Every list a cursor is moved through (the file
// selector's entries, the priority channel candidates, the help's table of contents, the
// auto-dialer memories) is a set of its parameters: how many lines it shows, what the page keys
// do, whether the cursor goes round at the ends, when keys typed ahead are dropped and the help
// topic of F1. The list moves the cursor and its window and has the caller draw its lines; every
// other key goes to the caller, which ends the list with a result or lets it go on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// What PgUp and PgDn do.
enum class PageKeys {
    none,         // nothing: they are other keys
    scroll,       // the window moves `page` entries back or on, as far as the list goes; the cursor
                  // stays on its line (and so moves to another entry)
    page_or_end,  // PgUp: a page back, or to the first entry when less than a page lies before
                  // the window; PgDn: a page on while a whole page follows the window, else to
                  // the last entry
};

// When keys typed ahead are dropped.
enum class DropKeys {
    never,
    before_each_key,  // before the list waits for each key
    on_redraw,        // whenever every line is drawn (the first time, and after the window moved)
};

struct ScrollList {
    int lines;                        // lines on the screen
    PageKeys pages = PageKeys::none;  //
    int page = 0;                     // entries a page key moves; 0 for `lines`
    bool home_end = false;            // Home and End go to the first and the last entry
    bool wrap = false;                // Up on the first entry goes to the last, Down on the
                                      // last to the first (lists that fit their lines)
    DropKeys drop = DropKeys::never;  //
    const char* help = nullptr;       // F1 shows this help topic; null: F1 is another key
};

// Where the list stands: the entry on its first line and the line of the cursor.
struct ListPlace {
    int top = 0;
    int line = 0;
    int entry() const { return top + line; }
    bool operator==(const ListPlace&) const = default;
};

// The place with the cursor on `entry` and the window as full as the list allows, the entry as
// high in it as that leaves it.
ListPlace place_at(const ScrollList& l, int count, int entry);

// Where a key moves the cursor in a list of `count` entries: the new place (the same one when
// the key moves nothing here), or nothing when the key is not one the list moves by.
std::optional<ListPlace> move_in_list(const ScrollList& l, int count, ListPlace at, uint16_t key);

// What the caller does for the list.
struct ListView {
    // Draws line `line` showing `entry` (-1: a line past the end of the list), as the cursor's
    // line or not.
    std::function<void(int line, int entry, bool cursor)> draw;
    // Before each key, with the cursor's entry (may be empty).
    std::function<void(int entry)> before_key = nullptr;
    // Every key the list does not move by: a result ends the list, nothing lets it go on.
    std::function<std::optional<int>(uint16_t key, const ListPlace& at)> other_key;
};

// Runs the list from `at` until the caller ends it, and returns the caller's result; `at` is
// where the list stood then. Every line is drawn first and again whenever the window moves
// (and on Home, End and the page keys whenever they move anything); the cursor's line is drawn
// as such while the list waits for a key. `first_key`, when not 0, is taken as the first key
// instead of waiting for one.
int run_list(const ScrollList& l, int count, ListPlace& at, const ListView& view,
             uint16_t first_key = 0);
