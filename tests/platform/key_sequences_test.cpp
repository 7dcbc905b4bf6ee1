// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder against the table of known key sequences: each sequence alone is read whole and
// gives its key (or, for what is no key, none), in the keypad modes it is known in.
#include "support/key_sequences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/posix/keydecode.h"

namespace {

std::string printable(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        char buf[8];
        if (c == 0x1B)
            s += "ESC ";
        else if (c < 0x20 || c >= 0x7F)
            s += (std::snprintf(buf, sizeof buf, "\\x%02x ", c), buf);
        else
            s += static_cast<char>(c);
    }
    return s;
}

}  // namespace

TEST(KnownKeySequences, EachIsReadWholeAsItsKey) {
    using known_keys::Keypad;
    int checked = 0;
    for (const known_keys::Sequence& seq : known_keys::sequences()) {
        for (bool application : {false, true}) {
            if (seq.keypad == (application ? Keypad::normal : Keypad::application)) continue;
            for (bool at_end : {false, true}) {
                SCOPED_TRACE(printable(seq.bytes) + (application ? " (application keypad)" : "") +
                             (at_end ? " at the end" : ""));
                platform::Decoded d = platform::decode_key(seq.bytes, {application}, at_end);
                ASSERT_NE(d.kind, platform::Decoded::INCOMPLETE);
                EXPECT_EQ(d.length, seq.bytes.size());
                if (seq.key.word != 0) {
                    EXPECT_EQ(d.kind, platform::Decoded::KEY);
                    EXPECT_EQ(d.key.word, seq.key.word) << std::hex << d.key.word;
                    EXPECT_EQ(d.key.shift, seq.key.shift);
                } else {
                    EXPECT_NE(d.kind, platform::Decoded::KEY) << std::hex << d.key.word;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
