// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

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

}  // namespace platform
