// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the character set of the screen cells, and its Unicode equivalents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The UTF-8 text that shows CP437 character c on a Unicode terminal (code 0 shows as a blank).
const char* cp437_utf8(uint8_t c);
// The code point that shows CP437 character c (code 0 shows as a blank).
char32_t cp437_code_point(uint8_t c);
// The CP437 character that shows code point u, or -1 when the code page has none.
int cp437_from_unicode(char32_t u);

// The system's text (names and paths as the system holds them, the reasons it gives) as the
// screen shows it. Names are kept in their own bytes, which open the file; the screen shows
// each character of them in one cell: a character the code page has, as its cell; a control
// character (0x01-0x1F, 0x7F) as the code page's glyph for its code, so that it never acts on
// the screen; any other character, and each byte that is not part of a UTF-8 character, as
// the placeholder.
constexpr uint8_t PLACEHOLDER_CELL = 0xFE;  // the small square

// One character of the system's text: its bytes in the text and the cell that shows it.
struct ShownChar {
    size_t at = 0, len = 0;
    uint8_t cell = 0;
};
// The characters of `text`, in order.
std::vector<ShownChar> shown_chars(std::string_view text);
// The cells that show `text`, one a character.
std::string screen_cells(std::string_view text);

}  // namespace platform
