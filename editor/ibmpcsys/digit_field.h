// SPDX-License-Identifier: GPL-3.0-or-later
// The one digit-entry field of the editor. Every number typed on a screen (a frequency, a
// tone, a squelch code, the factory and alignment values) goes through it; each field is a set
// of its parameters. The field has a fixed number of places, fills from the left, may hold a
// decimal point at a fixed place that the cursor jumps over, and ends on Enter (accepted) or on
// a cancel key or Backspace at the start (cancelled).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/keycodes.h"

// What a digit typed into a full field does.
enum class WhenFull {
    scroll,  // the places move one to the left, the first drops out: the last digits typed stay
    stop,    // nothing: the field keeps the digits it has
};

// What Enter does with the places not typed.
enum class EnterFill {
    zeros,            // they become "0"
    zeros_or_cancel,  // they become "0"; with nothing typed at all, the field is cancelled
    blanks,           // they stay blank
};

struct DigitField {
    int width;                 // places, the point included (at most 15)
    int point = -1;            // the place of the decimal point, or -1 for none
    bool blank_types = false;  // a blank is typed into a place like a digit
    WhenFull when_full = WhenFull::scroll;
    EnterFill enter = EnterFill::zeros_or_cancel;
    uint16_t cancel_keys[2] = {key::ESC, key::F4};  // besides Backspace at the start
    const char* help = nullptr;                     // the help topic of F1
    int shown = 0;  // columns written: the places and blanks after them; 0 for the places alone
};

// A field's contents: its places (a blank where nothing is typed, "." at the point) and the
// place the next character goes to (never the point; `width` when the field is full).
struct DigitEntry {
    char text[16];
    int at;
};

// The entry of a field opened by `key`: empty on Enter; otherwise the key's character in the
// first place.
DigitEntry open_digits(const DigitField& f, uint16_t key);
// The empty entry: blanks, and the point.
DigitEntry empty_digits(const DigitField& f);

// A key the field itself does not use; it may change the entry.
using OtherDigitKey = std::function<void(DigitEntry& e, uint16_t key)>;

// Runs the field at (x, y), starting from `e`, until it ends: true when accepted (`e` then
// holds the text, its untyped places filled as `f.enter` says), false when cancelled. Shows the
// field in the normal attribute with the underline cursor; the cursor is hidden at the end.
bool edit_digits(const DigitField& f, int x, int y, DigitEntry& e, const OtherDigitKey& other = {});

// The places of an entry read as one number the way the C library reads one: leading blanks
// skipped, then the digits up to the first other character (the point is not a place).
long digits_number(const DigitField& f, const DigitEntry& e);

// --- the frequency field ---
// ddd.dddd, megahertz with four decimals; its help topic is the caller's.
extern const DigitField FREQ_FIELD;
// Edits `freq` (Hz) in the frequency field at (lcx, lcy), opened by `key`: a digit (the field
// starts with it), "." (the megahertz stay, the decimals are typed anew) or Enter (empty). In the
// field "." makes the digits typed before it the megahertz. Returns 0 with the new value stored
// (a multiple of 100 Hz), 1 when cancelled with `freq` unchanged.
int edit_freqin(const char* help, int32_t* freq, int lcx, int lcy, uint16_t key);
