// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/value_text.h"

#include <cstdio>

namespace radio {

// Turns frequencies, tone indexes, channel numbers and dialer codes into short display texts, with
// question marks for a tone index or dialer code that has no text. priority_text builds on
// channel_name, and dial_text on dial_char.
std::string megahertz(int32_t hz) {
    char text[24];
    std::snprintf(text, sizeof text, "%03d.%04d", hz / 1000000, (hz % 1000000) / 100);
    return text;
}

const char* tone_text(unsigned index) {
    return index < TONE_CODE_COUNT ? TONE_STR[index] : "???.?";
}

std::string channel_name(int ch, const char* cal, const char* vfo, const char* number) {
    if (ch == CH_CAL) return cal;
    if (ch == CH_VFO) return vfo;
    char text[16];
    std::snprintf(text, sizeof text, number, ch);
    return text;
}

std::string priority_text(uint8_t prich) {
    return channel_name(prich, "CAL", "VFO", "%02d ");
}

char dial_char(uint8_t code) {
    if (code <= 0x09) return static_cast<char>('0' + code);
    if (code <= 0x0D) return static_cast<char>('A' + code - 0x0A);
    if (code == 0x0E) return '#';
    if (code == 0x0F) return '*';
    if (code >= 0x80 && code <= 0x8F) return '-';
    return '?';
}

std::string dial_text(const dialblock& m) {
    std::string text(DIAL_DIGITS, ' ');
    // Stops at the smaller of DIAL_DIGITS and dialcnt, so too large a count cannot write past the
    // string; places not reached keep their blanks.
    for (int j = 0; j < DIAL_DIGITS && j < m.dialcnt; ++j) text[j] = dial_char(m.dialdt[j]);
    return text;
}

}  // namespace radio
