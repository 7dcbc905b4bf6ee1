// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <cstring>

namespace platform {

bool is_absolute_path(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string with_separator(const std::string& dir) {
    return dir.empty() || dir.back() == '/' ? dir : dir + '/';
}

std::string join_path(const std::string& dir, const std::string& name) {
    return with_separator(dir) + name;
}

const char* last_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace platform
