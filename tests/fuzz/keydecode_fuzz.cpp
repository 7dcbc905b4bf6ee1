// Arbitrary terminal input through the key decoder. Aborts when a decode consumes nothing or
// more than it was given, when the end of input still leaves a sequence unfinished, when a key
// has no word, or when the same bytes give other keys for arriving in two reads instead of one
// (the first byte of the input chooses where the second read begins, and the keypad mode).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keydecode.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Decodes what is buffered; at_end once nothing more will come.
void drain(std::string& buffer, const platform::KeyDecodeOptions& opts, bool at_end,
           std::vector<platform::Key>& keys) {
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
        buffer.erase(0, d.length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::KeyDecodeOptions opts{(data[0] & 0x80) != 0};
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t split = input.empty() ? 0 : (data[0] & 0x7F) % (input.size() + 1);

    std::vector<platform::Key> whole, pieces;
    std::string buffer(input);
    drain(buffer, opts, false, whole);
    drain(buffer, opts, true, whole);

    buffer.assign(input.substr(0, split));
    drain(buffer, opts, false, pieces);
    buffer.append(input.substr(split));
    drain(buffer, opts, false, pieces);
    drain(buffer, opts, true, pieces);

    check(whole == pieces);
    return 0;
}
