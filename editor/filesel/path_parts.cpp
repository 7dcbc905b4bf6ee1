// Splitting a path into directory, name and extension, and shortening it for a field.
#include <cstring>

#include "filesel/filesel.h"

size_t extension_start(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == 0 ? std::string::npos : dot;
}

PathParts split_path(const char* path) {
    PathParts p;
    std::string s = path;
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

std::string shorten_path(const char* path, int width) {
    if (static_cast<int>(std::strlen(path)) <= width) return path;
    const char* tail = path;
    size_t keep = static_cast<size_t>(width - 6);
    while (std::strlen(tail) > keep) {
        const char* slash = std::strchr(tail, '/');
        if (!slash) break;
        tail = slash + 1;
    }
    return std::string("  /...") + tail;
}
