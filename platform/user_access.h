// SPDX-License-Identifier: GPL-3.0-or-later
// Who the user is, and whether the permissions of a device let them read and write it: the
// owner, the group and the mode bits, as the kernel judges them, with the group names from the
// system's group file.
#pragma once

#include <string>
#include <vector>

#include "platform/system_root.h"

namespace platform {

// User and group numbers are the system's uid_t and gid_t (unsigned on the systems we build for).
struct UserIdentity {
    unsigned uid = 0;
    std::string name;
    std::vector<unsigned> groups;  // those this process has (the login's), the primary one too
    bool self = false;             // this process: the kernel may be asked as well

    static UserIdentity current();
};

struct DeviceAccess {
    bool exists = false;
    bool can_open = false;  // for reading and writing
    std::string owner, group;
    std::string mode;  // as ls shows it: "crw-rw----"
    // When the user may not open it but the group may: the group (a name, or its number).
    std::string group_that_could;
    // The group file lists the user in that group, but this login does not have it yet.
    bool group_not_in_this_login = false;
    bool only_root = false;  // nobody but the owner root may open it
};

DeviceAccess device_access(const SystemRoot& root, const std::string& path,
                           const UserIdentity& user);

// The name of a group or user, from the root's group and passwd files (on this machine the
// system's lookup as well); the number when none is found.
std::string group_name(const SystemRoot& root, unsigned gid);
std::string user_name(const SystemRoot& root, unsigned uid);
// The members the group file lists for the group named `group`.
std::vector<std::string> group_members(const SystemRoot& root, const std::string& group);

}  // namespace platform
