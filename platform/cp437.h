// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the character set of the screen cells, and its Unicode equivalents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-8 text that shows CP437 character c on a Unicode terminal (code 0 shows as a blank).
const char* cp437_utf8(uint8_t c);
// The code point that shows CP437 character c (code 0 shows as a blank).
char32_t cp437_code_point(uint8_t c);
// The CP437 character that shows code point u, or -1 when the code page has none.
int cp437_from_unicode(char32_t u);

// Text the editor holds (paths and names: CP437 bytes) and the system's form of it (UTF-8).
// Bytes below 0x80 are the same in both and pass unchanged; control bytes are never glyphs here.
// The UTF-8 form of CP437 text into `out` (`size` bytes, the NUL included); false when it does
// not fit. Every CP437 text has one.
bool utf8_from_cp437(const char* text, char* out, size_t size);
std::string utf8_from_cp437(const std::string& text);
// The CP437 form of UTF-8 text; false when the text is not valid UTF-8 (overlong forms
// included) or holds a character CP437 has no cell for, so that no two names share a form.
bool cp437_from_utf8(std::string_view text, std::string& out);

}  // namespace platform
