// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a path into directory, name and extension, and shortening it for a field.
#include "filesel/filesel.h"
#include "platform/paths.h"

size_t extension_start(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == 0 ? std::string_view::npos : dot;
}

PathParts split_path(const std::string& s) {
    PathParts p;
    size_t base = platform::last_name_at(s);
    std::string name = s.substr(base);
    if (name == "." || name == "..") {  // a directory, whatever follows it
        p.dir = s + platform::path_separator();
        return p;
    }
    p.dir = s.substr(0, base);
    size_t dot = extension_start(name);
    if (dot == std::string::npos) {
        p.file = name;
    } else {
        p.file = name.substr(0, dot);
        p.ext = name.substr(dot);
    }
    p.wildcards = name.find_first_of("*?") != std::string::npos;
    return p;
}

std::string shortened_start(const std::string& path) {
    bool drive = path.size() >= 2 && path[1] == ':' &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return (drive ? path.substr(0, 2) : std::string(2, ' ')) + platform::path_separator() + "...";
}

std::string shorten_path(const std::string& path, int width) {
    if (static_cast<int>(path.size()) <= width) return path;
    size_t keep = static_cast<size_t>(width - 6);
    size_t tail = 0;
    while (path.size() - tail > keep) {
        size_t slash = platform::next_separator(path, tail);
        if (slash == std::string::npos || slash + 1 == path.size()) {  // a directory's own
            // One component longer than the field: its end is what tells names apart.
            tail = path.size() - keep;
            break;
        }
        tail = slash + 1;
    }
    return shortened_start(path) + path.substr(tail);
}
