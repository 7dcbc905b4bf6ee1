// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a path into directory, name and extension, and shortening it for a field.
#include "filesel/filesel.h"

size_t extension_start(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == 0 ? std::string_view::npos : dot;
}

PathParts split_path(const std::string& s) {
    PathParts p;
    size_t slash = s.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string name = s.substr(base);
    if (name == "." || name == "..") {  // a directory, whatever follows it
        p.dir = s + "/";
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

std::string shorten_path(const std::string& path, int width) {
    if (static_cast<int>(path.size()) <= width) return path;
    size_t keep = static_cast<size_t>(width - 6);
    size_t tail = 0;
    while (path.size() - tail > keep) {
        size_t slash = path.find('/', tail);
        if (slash == std::string::npos || slash + 1 == path.size()) {  // a directory's own "/"
            // One component longer than the field: its end is what tells names apart.
            tail = path.size() - keep;
            break;
        }
        tail = slash + 1;
    }
    return "  /..." + path.substr(tail);
}
