// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling list: every list of the editor as its set of parameters, its moves in one table
// of cases, and what the one loop draws, drops and hands to its caller.
#include "ibmpcsys/scroll_list.h"

#include <string>
#include <vector>

#include "cedit/column_editors.h"
#include "common/common.h"
#include "filesel/filesel.h"
#include "helpsys/helpfile.h"
#include "support/screen_fixture.h"

namespace {

constexpr uint16_t NOT_A_MOVE = 0;  // `to` of a key the list does not move by

TEST(ScrollList, MovesOfEveryList) {
    const struct {
        const char* name;
        const ScrollList& list;
        int count;
        ListPlace from;
        uint16_t key;
        ListPlace to;
        bool moves = true;  // false: the key is not one the list moves by
    } cases[] = {
        // the file selector: ten rows, the page keys scroll the rows by ten, Home and End
        {"files", FILE_LIST, 25, {0, 3}, key::UP, {0, 2}},
        {"files", FILE_LIST, 25, {5, 0}, key::UP, {4, 0}},  // scrolls back one entry
        {"files", FILE_LIST, 25, {0, 0}, key::UP, {0, 0}},
        {"files", FILE_LIST, 25, {0, 9}, key::DOWN, {1, 9}},  // scrolls on one entry
        {"files", FILE_LIST, 25, {15, 9}, key::DOWN, {15, 9}},
        {"files", FILE_LIST, 4, {0, 3}, key::DOWN, {0, 3}},
        {"files", FILE_LIST, 25, {3, 4}, key::PGUP, {0, 4}},  // the cursor row stays
        {"files", FILE_LIST, 25, {0, 4}, key::PGUP, {0, 4}},
        {"files", FILE_LIST, 25, {0, 2}, key::PGDN, {10, 2}},
        {"files", FILE_LIST, 25, {10, 2}, key::PGDN, {15, 2}},  // not beyond the last ten
        {"files", FILE_LIST, 25, {15, 2}, key::PGDN, {15, 2}},
        {"files", FILE_LIST, 8, {0, 2}, key::PGDN, {0, 2}},
        {"files", FILE_LIST, 25, {7, 5}, key::HOME, {0, 0}},
        {"files", FILE_LIST, 25, {0, 0}, key::END, {15, 9}},
        {"files", FILE_LIST, 4, {0, 0}, key::END, {0, 3}},
        {"files", FILE_LIST, 1, {0, 0}, key::END, {0, 0}},  // the message entry alone
        {"files", FILE_LIST, 25, {0, 0}, key::ENTER, {}, false},
        // the priority candidates: four lines, a page at a time or to the ends
        {"priority", PRIORITY_LIST, 3, {0, 2}, key::DOWN, {0, 2}},
        {"priority", PRIORITY_LIST, 3, {0, 0}, key::PGDN, {0, 2}},  // to the last, no scroll
        {"priority", PRIORITY_LIST, 42, {0, 1}, key::PGDN, {4, 1}},
        {"priority", PRIORITY_LIST, 42, {35, 1}, key::PGDN, {38, 3}},  // no whole page: the end
        {"priority", PRIORITY_LIST, 42, {34, 1}, key::PGDN, {38, 1}},
        {"priority", PRIORITY_LIST, 42, {6, 2}, key::PGUP, {2, 2}},
        {"priority", PRIORITY_LIST, 42, {3, 3}, key::PGUP, {0, 0}},  // less than a page: first
        {"priority", PRIORITY_LIST, 42, {0, 2}, key::PGUP, {0, 0}},
        {"priority", PRIORITY_LIST, 42, {4, 0}, key::UP, {3, 0}},
        {"priority", PRIORITY_LIST, 42, {4, 3}, key::DOWN, {5, 3}},
        {"priority", PRIORITY_LIST, 42, {4, 3}, key::HOME, {}, false},
        {"priority", PRIORITY_LIST, 42, {4, 3}, key::END, {}, false},
        // the table of contents: sixteen lines, the page keys scroll eight of them
        {"contents", HELP_INDEX_LIST, 30, {0, 5}, key::PGDN, {8, 5}},
        {"contents", HELP_INDEX_LIST, 30, {8, 5}, key::PGDN, {14, 5}},
        {"contents", HELP_INDEX_LIST, 30, {14, 5}, key::PGDN, {14, 5}},
        {"contents", HELP_INDEX_LIST, 16, {0, 5}, key::PGDN, {0, 5}},
        {"contents", HELP_INDEX_LIST, 30, {5, 5}, key::PGUP, {0, 5}},
        {"contents", HELP_INDEX_LIST, 30, {14, 15}, key::DOWN, {14, 15}},
        {"contents", HELP_INDEX_LIST, 30, {0, 0}, key::HOME, {}, false},
        // the dialer memories: all nine shown, Up and Down go round
        {"dialer", DIALER_LIST, 9, {0, 0}, key::UP, {0, 8}},
        {"dialer", DIALER_LIST, 9, {0, 8}, key::DOWN, {0, 0}},
        {"dialer", DIALER_LIST, 9, {0, 4}, key::DOWN, {0, 5}},
        {"dialer", DIALER_LIST, 9, {0, 4}, key::PGDN, {}, false},
        {"dialer", DIALER_LIST, 9, {0, 4}, key::HOME, {}, false},
    };
    for (const auto& c : cases) {
        std::optional<ListPlace> to = move_in_list(c.list, c.count, c.from, c.key);
        std::string what = std::string(c.name) + " of " + std::to_string(c.count) + " from " +
                           std::to_string(c.from.top) + "," + std::to_string(c.from.line) +
                           " key " + std::to_string(c.key);
        ASSERT_EQ(to.has_value(), c.moves) << what;
        if (to) {
            EXPECT_EQ(to->top, c.to.top) << what;
            EXPECT_EQ(to->line, c.to.line) << what;
        }
    }
}

TEST(ScrollList, PlaceAtFillsTheWindow) {
    const struct {
        int count, entry;
        ListPlace at;
    } cases[] = {
        {42, 41, {38, 3}},  // the last candidate on the fourth line
        {42, 20, {20, 0}}, {42, 39, {38, 1}}, {3, 1, {0, 1}}, {3, 2, {0, 2}}, {42, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        ListPlace at = place_at(PRIORITY_LIST, c.count, c.entry);
        EXPECT_EQ(at.top, c.at.top) << c.count << " " << c.entry;
        EXPECT_EQ(at.line, c.at.line) << c.count << " " << c.entry;
    }
}

// A list of `count` entries drawn as text lines on the screen, from row 3.
class ListLoop : public ScreenTest {
protected:
    std::vector<std::string> drawn;  // "line:entry" for each line drawn, "*" for the cursor's
    std::vector<uint16_t> others;    // the keys handed to the caller
    std::vector<int> before;         // the entries before_key saw

    int run(const ScrollList& l, int count, ListPlace& at, uint16_t first = 0) {
        ListView v{.draw =
                       [&](int line, int entry, bool cursor) {
                           drawn.push_back(std::to_string(line) + ":" + std::to_string(entry) +
                                           (cursor ? "*" : ""));
                           con::gotoxy(1, 3 + line);
                           con::cprintf(cursor ? "[%3d]" : " %3d ", entry);
                       },
                   .before_key = [&](int entry) { before.push_back(entry); },
                   .other_key = [&](uint16_t k, const ListPlace& p) -> std::optional<int> {
                       others.push_back(k);
                       if (k == key::ENTER) return p.entry();
                       return std::nullopt;
                   }};
        return run_list(l, count, at, v, first);
    }
};

TEST_F(ListLoop, DrawsEveryLineOnlyWhenTheWindowMoves) {
    const ScrollList l = {.lines = 3, .pages = PageKeys::scroll, .home_end = true};
    ListPlace at;
    type(key::DOWN);  // the cursor within the window
    type(key::DOWN);
    type(key::DOWN);  // the window scrolls
    type(key::HOME);  // back to the top: every line again
    type(key::HOME);  // moves nothing: nothing but the cursor's line
    type(key::ENTER);
    EXPECT_EQ(run(l, 5, at), 0);
    // Each "n:e*", "n:e" pair is a wait for a key, the key taken in between.
    const std::vector<std::string> expected = {
        "0:0",  "1:1", "2:2",  // every line first
        "0:0*", "0:0",         // Down
        "1:1*", "1:1",         // Down
        "2:2*", "2:2",         // Down: the window scrolls ...
        "0:1",  "1:2", "2:3",  // ... every line again
        "2:3*", "2:3",         // Home ...
        "0:0",  "1:1", "2:2",  // ... every line again
        "0:0*", "0:0",         // Home, which moves nothing
        "0:0*", "0:0",         // Enter
    };
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(before, (std::vector<int>{0, 1, 2, 3, 0, 0}));
    EXPECT_EQ(others, (std::vector<uint16_t>{key::ENTER}));
}

TEST_F(ListLoop, LinesPastTheEndAreDrawnAsNone) {
    const ScrollList l = {.lines = 4};
    ListPlace at;
    type(key::DOWN);
    type(key::DOWN);  // nothing follows
    type(key::ENTER);
    EXPECT_EQ(run(l, 2, at), 1);
    EXPECT_EQ(row(5, 1, 5), "  -1 ");
    EXPECT_EQ(row(6, 1, 5), "  -1 ");
    EXPECT_EQ(row(4, 1, 5), "   1 ");
}

TEST_F(ListLoop, TheFirstKeyIsTakenWithoutWaiting) {
    const ScrollList l = {.lines = 3};
    ListPlace at = {0, 2};
    EXPECT_EQ(run(l, 3, at, key::ENTER), 2);
    EXPECT_EQ(others, (std::vector<uint16_t>{key::ENTER}));
    EXPECT_TRUE(term.script_done());
}

TEST_F(ListLoop, KeysTypedAheadAreDroppedAsTheListSays) {
    // Two Downs typed at once, then Enter: where the cursor ends says whether the second Down
    // was taken.
    auto entry_chosen = [&](DropKeys drop, int lines) {
        const ScrollList l = {.lines = lines, .drop = drop};
        ListPlace at;
        type_ahead({{key::DOWN, false}, {key::DOWN, false}});
        type(key::ENTER);
        return run(l, 5, at);
    };
    EXPECT_EQ(entry_chosen(DropKeys::never, 3), 2);
    EXPECT_EQ(entry_chosen(DropKeys::never, 1), 2);
    EXPECT_EQ(entry_chosen(DropKeys::before_each_key, 3), 1);
    EXPECT_EQ(entry_chosen(DropKeys::on_redraw, 3), 2);  // moving in the window draws no lines
    EXPECT_EQ(entry_chosen(DropKeys::on_redraw, 1), 1);  // scrolling draws them all
}

TEST_F(ListLoop, F1IsTheCallersKeyWithoutAHelpTopic) {
    const ScrollList l = {.lines = 3};
    ListPlace at;
    type(key::F1);
    type(key::PGDN);  // no page keys: the caller's too
    type(key::ENTER);
    EXPECT_EQ(run(l, 5, at), 0);
    EXPECT_EQ(others, (std::vector<uint16_t>{key::F1, key::PGDN, key::ENTER}));
}

}  // namespace
