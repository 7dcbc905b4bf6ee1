// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/fields.h"

#include <cstdio>

namespace radio {

namespace {
// Reads and writes the image's number encodings at byte offsets. Every access passes through fits,
// directly or by way of get_byte, before it touches the span. The decimal writers print the value
// with leading zeros and then store its first characters, so a value that is too long loses its
// last digits. Here the signs are tested before the casts: as size_t, -1 + 1 would wrap to 0 and
// seem to fit.
bool fits(size_t image_size, int at, int size) {
    return at >= 0 && size >= 0 &&
           static_cast<size_t>(at) + static_cast<size_t>(size) <= image_size;
}

// The nibble of digit `d` of a packed field: even digits in the high nibble.
unsigned nibble(ImageIn image, int at, int d) {
    uint8_t b = image[at + d / 2];
    return d % 2 == 0 ? b >> 4 : b & 0x0F;
}

// Packs the first n characters of a decimal text two to a byte, (first - '0') * 16 +
// (second - '0'); an odd n leaves the last low nibble 0.
void put_digits(ImageOut image, int at, const char* text, int n) {
    for (int d = 0; d < n; d += 2) {
        int hi = text[d] - '0';
        int lo = d + 1 < n ? text[d + 1] - '0' : 0;
        image[at + d / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
}

// Rounds up, so that three digits take two bytes.
constexpr int packed_size(int digits) {
    return (digits + 1) / 2;
}
}  // namespace

ImageIn record(ImageIn image, int at, int size) {
    return fits(image.size(), at, size) ? image.subspan(at, size) : ImageIn{};
}

ImageOut record(ImageOut image, int at, int size) {
    return fits(image.size(), at, size) ? image.subspan(at, size) : ImageOut{};
}

uint8_t get_byte(ImageIn image, int at) {
    return fits(image.size(), at, 1) ? image[at] : 0;
}

void put_byte(ImageOut image, int at, uint8_t value) {
    if (fits(image.size(), at, 1)) image[at] = value;
}

unsigned get_bits(ImageIn image, int at, Bits field) {
    unsigned mask = (1u << (field.high - field.low + 1)) - 1;
    return (get_byte(image, at) >> field.low) & mask;
}

// The mask cuts off what the field cannot hold: 9 in bits 6 to 4 has the mask 0x70 and stores
// 0x10, that is 1.
void put_bits(ImageOut image, int at, Bits field, unsigned value) {
    if (!fits(image.size(), at, 1)) return;
    unsigned mask = ((1u << (field.high - field.low + 1)) - 1) << field.low;
    image[at] = static_cast<uint8_t>((image[at] & ~mask) | ((value << field.low) & mask));
}

// A nibble above 9 carries into the next place: 1A read as two digits gives 1 * 10 + 10 = 20.
long long get_bcd(ImageIn image, int at, int digits) {
    if (!fits(image.size(), at, packed_size(digits))) return 0;
    long long value = 0;
    for (int d = 0; d < digits; ++d) value = value * 10 + nibble(image, at, d);
    return value;
}

void put_bcd(ImageOut image, int at, int digits, long long value) {
    if (digits < 1 || !fits(image.size(), at, packed_size(digits))) return;
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", digits, value);
    put_digits(image, at, text, digits);
}

int32_t get_freq(ImageIn image, int at) {
    // Eight nibbles of 15 would make 166,666,665 units, too many Hz for an int32_t; the limit
    // comes before the multiplication and the cast.
    return static_cast<int32_t>(limit(get_bcd(image, at, 8), FREQ_UNITS_MAX) * 100);
}

// 145512550 is printed as 0145512550 and its first eight digits are stored as 01 45 51 25, which
// get_freq reads back as 145512500.
void put_freq(ImageOut image, int at, long long hz) {
    if (!fits(image.size(), at, FREQ_SIZE)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%010lld", hz);
    put_digits(image, at, text, 8);
}

long long get_digit4(ImageIn image, int at) {
    if (!fits(image.size(), at, 4)) return 0;
    long long value = 0;
    // Dropping the high nibble makes a byte of 0x37, the ASCII 7, read the same as 0x07.
    for (int i = 0; i < 4; ++i) value = value * 10 + (image[at + i] & 0x0F);
    return value;
}

void put_digit4(ImageOut image, int at, long long value) {
    if (!fits(image.size(), at, 4)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld", value);
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(text[i] - '0');
}

void put_word(ImageOut image, int at, int16_t word) {
    if (!fits(image.size(), at, 2)) return;
    uint16_t w = static_cast<uint16_t>(word);
    image[at] = static_cast<uint8_t>(w >> 8);
    image[at + 1] = static_cast<uint8_t>(w & 0xFF);
}

int find_word(ImageIn image, int at, std::span<const int16_t> table) {
    if (!fits(image.size(), at, 2)) return 0;
    for (size_t i = 0; i < table.size(); ++i) {
        // Unsigned, so that a negative entry splits into plain bytes: -2 is FF FE. Shifted as a
        // signed value it would match no byte.
        uint16_t w = static_cast<uint16_t>(table[i]);
        if (image[at] == (w >> 8) && image[at + 1] == (w & 0xFF)) return static_cast<int>(i);
    }
    // The same result as a match on entry 0, so a caller cannot tell the two apart.
    return 0;
}

}  // namespace radio
