// SPDX-License-Identifier: GPL-3.0-or-later
// The encodings of the clone image: byte, BCDn, freq, digit4, table word and bit fields.
//
// Each accessor takes the image (or one record of it) as a span and the field's offset in it.
// A field that would reach past the span reads as 0 and is not written, so no offset can touch
// a byte outside the buffer. Decoding never rejects a value: nibbles above 9 count at their
// numeric value, and the callers apply the limits of the byte map afterwards.
#pragma once

#include <cstdint>
#include <span>

namespace radio {

using ImageIn = std::span<const uint8_t>;
using ImageOut = std::span<uint8_t>;

// The `size` bytes at `at`; empty when they would reach past the image.
ImageIn record(ImageIn image, int at, int size);
ImageOut record(ImageOut image, int at, int size);

// The value limited to `max`.
constexpr long long limit(long long value, long long max) {
    return value > max ? max : value;
}

// byte: the 8-bit value unchanged.
uint8_t get_byte(ImageIn image, int at);
void put_byte(ImageOut image, int at, uint8_t value);

// A field of bits `high` down to `low` of one byte (bit 7 is the most significant).
struct Bits {
    int high;
    int low;
};
constexpr Bits bit(int n) {
    return {n, n};
}
constexpr Bits bits(int high, int low) {
    return {high, low};
}
unsigned get_bits(ImageIn image, int at, Bits field);
// Stores the lowest bits of `value` that fit the field; the other bits of the byte stay.
void put_bits(ImageOut image, int at, Bits field, unsigned value);

// BCDn: the value in decimal with leading zeros to n digits, two digits a byte, the first in
// the high nibble; for odd n the low nibble of the last byte is 0. A value of more than n
// digits keeps its first n.
long long get_bcd(ImageIn image, int at, int digits);
void put_bcd(ImageOut image, int at, int digits, long long value);

// freq: a frequency in Hz written with 10 digits of which the first 8 are kept, i.e. units of
// 100 Hz as BCD8; the tens and units of Hz are lost. Decodes in Hz, at most FREQ_MAX.
constexpr long long FREQ_UNITS_MAX = 9'999'950;  // in units of 100 Hz
constexpr int32_t FREQ_MAX = 999'995'000;
constexpr int FREQ_SIZE = 4;
int32_t get_freq(ImageIn image, int at);
void put_freq(ImageOut image, int at, long long hz);

// digit4: four decimal digits one to a byte as values 0 to 9, the thousands first. Decoding
// takes the low nibble of each byte: value = value * 10 + nibble.
long long get_digit4(ImageIn image, int at);
void put_digit4(ImageOut image, int at, long long value);

// table word: a 16-bit table entry, high byte first.
void put_word(ImageOut image, int at, int16_t word);
// The index of the first table entry whose high and low bytes both match the word at `at`;
// 0 when none does.
int find_word(ImageIn image, int at, std::span<const int16_t> table);

}  // namespace radio
