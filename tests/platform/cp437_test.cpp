// SPDX-License-Identifier: GPL-3.0-or-later
// The system's text (names and paths in their own bytes) as the screen shows it: a cell a
// character, control characters as their glyphs, and one placeholder for each character the
// code page lacks and each byte that is not UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

using platform::PLACEHOLDER_CELL;
using platform::screen_cells;

namespace {

const std::string P(1, static_cast<char>(PLACEHOLDER_CELL));

TEST(Cp437Paths, CellsOfTheSystemsText) {
    const struct {
        const char* what;
        std::string text, cells;
    } cases[] = {
        {"ASCII", "/plain/ascii.741", "/plain/ascii.741"},
        {"in the code page", "Müller.741", "M\x81ller.741"},
        {"in the code page", "Straße/╔═╗\u00A0",
         "Stra\xE1"
         "e/\xC9\xCD\xBB\xFF"},
        {"control bytes", "a\nb\rc\ad\be\x1b\x7f\x01\x1f", "a\nb\rc\ad\be\x1b\x7f\x01\x1f"},
        {"not in the code page", "日本.741", P + P + ".741"},
        {"the euro sign", "caf\xE2\x82\xAC", "caf" + P},
        {"the PC's glyph of 0x01", "\xE2\x98\xBA.741", P + ".741"},
        {"a combining mark", "u\xCC\x88.741", "u" + P + ".741"},
        {"beyond U+FFFF", "\xF0\x9F\x93\xBB", P},
        {"a CP437 byte as it stands", "J\x94rg.741", "J" + P + "rg.741"},
        {"cut inside a character", "ab\xC3", "ab" + P},
        {"a lead byte without its continuation",
         "\xC3"
         "A",
         P + "A"},
        {"a continuation byte alone", "\x81", P},
        {"an overlong form", "\xC1\x81", P + P},
        {"an overlong form", "\xE0\x83\xBC", P + P + P},
        {"a surrogate", "\xED\xA0\x80", P + P + P},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", P + P + P + P},
    };
    for (const auto& c : cases) EXPECT_EQ(screen_cells(c.text), c.cells) << c.what;
}

TEST(Cp437Paths, EachCharacterKnowsItsBytes) {
    const std::string text =
        "a\xC3\xBC\xE6\x97\xA5\xFF"
        "b";  // a, ü, 日, a stray byte, b
    std::vector<platform::ShownChar> chars = platform::shown_chars(text);
    ASSERT_EQ(chars.size(), 5u);
    const size_t at[] = {0, 1, 3, 6, 7}, len[] = {1, 2, 3, 1, 1};
    const uint8_t cell[] = {'a', 0x81, PLACEHOLDER_CELL, PLACEHOLDER_CELL, 'b'};
    for (size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].at, at[i]) << i;
        EXPECT_EQ(chars[i].len, len[i]) << i;
        EXPECT_EQ(chars[i].cell, cell[i]) << i;
    }
}

}  // namespace
