// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "qtedit/command.h"

namespace qtedit {

namespace {

// The escapes' own, in the quoting.
constexpr char BACKSLASH = '\\';

// How long the UTF-8 sequence at text[i] is, 0 when none begins there (a stray or overlong
// byte, a surrogate, past U+10FFFF, cut short).
size_t utf8_length(const std::string& text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4                ? 4
                                                     : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    unsigned char d = n > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
        return 0;
    return n;
}

// The escape of the character at text[i] when a terminal would act on it, "" when it shows it
// (then `i` is at its last byte): C0 controls, DEL, the C1 controls (U+0080 to U+009F, two
// bytes in UTF-8) and a byte that is not UTF-8.
std::string escape_at(const std::string& text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = utf8_length(text, i);
    bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (n == 1 && c >= 0x20 && c != 0x7F) return "";
    if (n > 1 && !c1) {
        i += n - 1;
        return "";
    }
    if (c >= 0x07 && c <= 0x0D) return {BACKSLASH, "abtnvfr"[c - 0x07]};
    if (c == 0x1B) return {BACKSLASH, 'e'};
    static const char HEX[] = "0123456789abcdef";
    std::string e;
    for (size_t end = i + (c1 ? 1 : 0);; ++i) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        e += {BACKSLASH, 'x', HEX[b >> 4], HEX[b & 15]};
        if (i == end) return e;
    }
}

}  // namespace

std::string shown(const std::string& name) {
    bool plain = name.compare(0, 2, "$'") != 0;
    for (size_t i = 0; plain && i < name.size(); ++i) plain = escape_at(name, i).empty();
    if (plain) return name;
    std::string s = "$'";
    for (size_t i = 0; i < name.size(); ++i) {
        size_t from = i;
        std::string e = escape_at(name, i);
        if (!e.empty())
            s += e;
        else if (name[i] == BACKSLASH || name[i] == '\'')
            s += {BACKSLASH, name[i]};
        else
            s.append(name, from, i - from + 1);
    }
    return s + "'";
}

std::string terminal_safe(const std::string& text) {
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t from = i;
        std::string e = escape_at(text, i);
        if (e.empty())
            s.append(text, from, i - from + 1);
        else
            s += e;
    }
    return s;
}

// Whatever a message holds, no byte of it acts on the terminal and it stays one line: the
// names in it are shown() where they are put in, and this catches what the system's own
// texts might bring.
void message(const std::string& what, const std::string& reason) {
    std::fprintf(stderr, "qtedit: %s: %s\n", terminal_safe(what).c_str(),
                 terminal_safe(reason).c_str());
}

std::string read_failure(int err, const std::string& missing) {
    if (err == ENOENT) return missing;
    if (err == EINVAL) return "not a regular file";  // a pipe, a device
    return std::strerror(err);
}

int usage_error(const std::string& command, const std::string& reason) {
    // With no command, the label is "usage" and the help is the general one.
    std::string help = command.empty() ? "qtedit --help" : "qtedit " + command + " --help";
    message(command.empty() ? "usage" : command, reason + " (see " + help + ")");
    return EXIT_USAGE;
}

}  // namespace qtedit
