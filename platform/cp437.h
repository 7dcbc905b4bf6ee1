// Code page 437, the character set of the screen cells, and its Unicode equivalents.
#pragma once

#include <cstdint>

namespace platform {

// The UTF-8 text that shows CP437 character c on a Unicode terminal (code 0 shows as a blank).
const char* cp437_utf8(uint8_t c);
// The CP437 character that shows code point u, or -1 when the code page has none.
int cp437_from_unicode(char32_t u);

}  // namespace platform
