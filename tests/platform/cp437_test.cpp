// SPDX-License-Identifier: GPL-3.0-or-later
// Paths between the screen's code page and the system's UTF-8: every byte has one form and
// comes back from it; text without a CP437 form is refused rather than shown as something else.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::cp437_from_utf8;
using platform::utf8_from_cp437;

TEST(Cp437Paths, EveryByteRoundTrips) {
    // 0x00 ends a path; 0x01-0x1F and 0x7F are control bytes here, never the PC's glyphs.
    std::set<std::string> forms;
    for (int c = 1; c < 256; ++c) {
        std::string text(1, static_cast<char>(c));
        std::string utf8 = utf8_from_cp437(text);
        if (c < 0x80) {
            EXPECT_EQ(utf8, text) << "byte " << c;
        } else {
            EXPECT_GE(utf8.size(), 2u) << "byte " << c;
        }
        std::string back;
        ASSERT_TRUE(cp437_from_utf8(utf8, back)) << "byte " << c;
        EXPECT_EQ(back, text) << "byte " << c;
        forms.insert(utf8);
    }
    EXPECT_EQ(forms.size(), 255u);
}

TEST(Cp437Paths, KnownCharacters) {
    EXPECT_EQ(utf8_from_cp437("M\x81ller.741"), "Müller.741");
    EXPECT_EQ(utf8_from_cp437("J\x94rg/\xE1\xFF"), "Jörg/ß\u00A0");
    EXPECT_EQ(utf8_from_cp437("/plain/ascii.741"), "/plain/ascii.741");
    std::string s;
    EXPECT_TRUE(cp437_from_utf8("Straße/╔═╗", s));
    EXPECT_EQ(s,
              "Stra\xE1"
              "e/\xC9\xCD\xBB");
}

TEST(Cp437Paths, TextWithoutACp437FormIsRefused) {
    const char* cases[] = {
        "J\x94rg.741",  // a CP437 byte as it stands: not UTF-8
        "ab\xC3",       // cut inside a character
        "\xC3"
        "A",                 // a lead byte without its continuation
        "\x81",              // a continuation byte alone
        "\xC1\x81",          // "A" in an overlong form
        "\xE0\x83\xBC",      // "ü" in an overlong form
        "\xED\xA0\x80",      // a surrogate
        "\xE2\x98\xBA.741",  // U+263A: the PC's glyph for 0x01, a control byte here
        "\xE2\x82\xAC",      // the euro sign: not in the code page
        "u\xCC\x88.741",     // "ü" decomposed: the combining mark has no cell
        "\xF0\x9F\x93\xBB",  // beyond U+FFFF
    };
    for (const char* c : cases) {
        std::string s = "left over";
        EXPECT_FALSE(cp437_from_utf8(c, s)) << c;
    }
}

TEST(Cp437Paths, BufferThatIsTooSmall) {
    char out[4];
    EXPECT_TRUE(
        utf8_from_cp437("\x81"
                        "a",
                        out, sizeof out));  // 2 + 1 + the NUL
    EXPECT_STREQ(out, "üa");
    EXPECT_FALSE(utf8_from_cp437("\x81\x81", out, sizeof out));
    EXPECT_STREQ(out, "");
}
