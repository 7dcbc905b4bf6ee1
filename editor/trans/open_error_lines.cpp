// SPDX-License-Identifier: GPL-3.0-or-later
#include "trans/open_error_lines.h"

#include <algorithm>

namespace {

constexpr char ELLIPSIS[] = "...";
constexpr size_t ELLIPSIS_LEN = sizeof ELLIPSIS - 1;

// Two lines broken at a blank, or nothing when `text` does not fit so.
std::vector<std::string> wrap_in_two(const std::string& text, size_t width) {
    std::string first = " " + text;
    if (first.size() <= width - 1) return {first};
    size_t cut = first.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) return {};
    std::string second = " " + first.substr(cut + 1);
    first.resize(cut);
    if (second.size() > width - 1) return {};
    return {first, second};
}

std::string shortened(const std::string& path, size_t keep) {
    size_t head = (keep + 1) / 2, tail = keep / 2;
    return path.substr(0, head) + ELLIPSIS + path.substr(path.size() - tail);
}

}  // namespace

std::vector<std::string> open_error_lines(const std::string& text, const std::string& path,
                                          size_t width) {
    if (std::vector<std::string> lines = wrap_in_two(text, width); !lines.empty()) return lines;
    if (!path.empty() && text.compare(0, path.size(), path) == 0) {
        std::string rest = text.substr(path.size());
        // As much of the path as fits, its beginning and its end.
        for (size_t keep = path.size() > ELLIPSIS_LEN ? path.size() - ELLIPSIS_LEN - 1 : 0;
             keep > 0; --keep) {
            std::vector<std::string> lines = wrap_in_two(shortened(path, keep) + rest, width);
            if (!lines.empty()) return lines;
        }
    }
    // A reason and hint too long for two lines even without the path: cut, never scroll.
    std::string first = " " + text;
    std::string second = first.size() > width ? " " + first.substr(width) : std::string();
    first.resize(std::min(first.size(), width));
    if (second.empty()) return {first};
    second.resize(std::min(second.size(), width - 1));
    return {first, second};
}
