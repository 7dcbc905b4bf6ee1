// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/line.h"

#include <cstdlib>

namespace radio {

// Reads the echo setting by name, falling back to whole blocks for an unknown one in the
// environment, and gives Line its default way to send several bytes.
std::optional<Echo> echo_named(std::string_view name) {
    if (name.empty() || name == "block") return Echo::whole_blocks;
    if (name == "byte") return Echo::byte_at_a_time;
    return std::nullopt;
}

Echo echo_from_environment() {
    const char* setting = std::getenv("QTEDIT_ECHO");
    // getenv gives null for an unset variable, and a string_view must not be made from null.
    return echo_named(setting ? setting : "").value_or(Echo::whole_blocks);
}

bool Line::send_bytes(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!send(bytes[i])) return false;
    return true;
}

}  // namespace radio
