// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary terminal input through the key decoder. Aborts when a decode consumes nothing or
// more than it was given, when the end of input still leaves a sequence unfinished, when a key
// has no word, when the same bytes give other keys for arriving in two reads instead of one,
// or when a known key sequence (tests/support/key_sequences.h) standing where a key begins is
// not read whole as its key: the decoder is checked against that table in the middle of
// whatever comes before and after.
//
// Input: the first byte chooses the keypad mode (high bit) and where the second read begins;
// in the rest, 0xFF and two bytes stand for a known sequence (by its number in the table), so
// that the fuzzer reaches every one of them at once. (0xFF never occurs in terminal input of
// its own: it begins no UTF-8 character.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/keydecode.h"
#include "tests/support/key_sequences.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

constexpr unsigned char KNOWN = 0xFF;

std::string expand(std::string_view input) {
    const auto& table = known_keys::sequences();
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        if (static_cast<unsigned char>(input[i]) != KNOWN || i + 2 >= input.size()) {
            out += input[i];
            continue;
        }
        size_t n = static_cast<unsigned char>(input[i + 1]) << 8 |
                   static_cast<unsigned char>(input[i + 2]);
        out += table[n % table.size()].bytes;
        i += 2;
    }
    return out;
}

// The longest known sequence that the bytes begin with, in this keypad mode; null when none.
const known_keys::Sequence* known_at(std::string_view bytes, bool application) {
    using known_keys::Keypad;
    struct Index {
        std::unordered_map<std::string_view, const known_keys::Sequence*> by_bytes[2];
        size_t longest = 0;
    };
    static const Index index = [] {
        Index ix;
        for (const known_keys::Sequence& s : known_keys::sequences()) {
            if (s.keypad != Keypad::application) ix.by_bytes[0][s.bytes] = &s;
            if (s.keypad != Keypad::normal) ix.by_bytes[1][s.bytes] = &s;
            ix.longest = std::max(ix.longest, s.bytes.size());
        }
        return ix;
    }();
    const auto& table = index.by_bytes[application ? 1 : 0];
    for (size_t n = std::min(bytes.size(), index.longest); n > 0; --n)
        if (auto it = table.find(bytes.substr(0, n)); it != table.end()) return it->second;
    return nullptr;
}

// Decodes what is buffered; at_end once nothing more will come. `differential`: each key that
// begins with a known sequence must be that sequence's key.
void drain(std::string& buffer, const platform::KeyDecodeOptions& opts, bool at_end,
           std::vector<platform::Key>& keys, bool differential) {
    while (!buffer.empty()) {
        platform::Decoded d = platform::decode_key(buffer, opts, at_end);
        if (d.kind == platform::Decoded::INCOMPLETE) {
            check(!at_end);
            return;
        }
        check(d.length >= 1 && d.length <= buffer.size());
        if (d.kind == platform::Decoded::KEY) {
            check(d.key.word != 0);
            keys.push_back(d.key);
        }
        if (differential) {
            if (const known_keys::Sequence* s = known_at(buffer, opts.application_keypad)) {
                check(d.length == s->bytes.size());
                if (s->key.word != 0)
                    check(d.kind == platform::Decoded::KEY && d.key == s->key);
                else
                    check(d.kind != platform::Decoded::KEY);
            }
        }
        buffer.erase(0, d.length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::KeyDecodeOptions opts{(data[0] & 0x80) != 0};
    const std::string input = expand({reinterpret_cast<const char*>(data + 1), size - 1});
    size_t split = input.empty() ? 0 : (data[0] & 0x7F) % (input.size() + 1);

    std::vector<platform::Key> whole, pieces;
    std::string buffer(input);
    drain(buffer, opts, false, whole, true);
    drain(buffer, opts, true, whole, true);

    buffer.assign(input.substr(0, split));
    drain(buffer, opts, false, pieces, false);
    buffer.append(input.substr(split));
    drain(buffer, opts, false, pieces, false);
    drain(buffer, opts, true, pieces, false);

    check(whole == pieces);
    return 0;
}
