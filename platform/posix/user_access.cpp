// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_access.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace platform {

namespace {

// The fields of the line of a colon-separated system file (group, passwd) whose field
// `key_field` is `key`; empty when there is none.
std::vector<std::string> record(const SystemRoot& root, const char* file, size_t key_field,
                                const std::string& key) {
    // A file that cannot be read gives the same empty result as a key that is not found.
    std::string content;
    if (!root.read(file, content)) return {};
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream f(line);
        std::string field;
        while (std::getline(f, field, ':')) fields.push_back(field);
        // getline yields no field after a final colon, so "lp:x:7:" would give three. The empty
        // one added here makes the fourth, and group_members can tell a group without members from
        // a short line.
        if (!line.empty() && line.back() == ':') fields.push_back("");
        // The size test comes first because a blank or short line has no such field to compare.
        // The first matching line wins.
        if (fields.size() > key_field && fields[key_field] == key) return fields;
    }
    return {};
}

// The mask 0400 moves right one bit per letter, from the owner's read to the others' execute: a
// character device with mode 0660 gives "crw-rw----".
std::string mode_text(mode_t m) {
    std::string s = S_ISCHR(m) ? "c" : S_ISBLK(m) ? "b" : S_ISDIR(m) ? "d" : S_ISREG(m) ? "-" : "?";
    const char* rwx = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) s += (m & (0400 >> i)) ? rwx[i] : '-';
    return s;
}

}  // namespace

UserIdentity UserIdentity::current() {
    UserIdentity u;
    u.uid = getuid();
    u.self = true;
    // With size 0 getgroups only tells the count, which sizes the list for the second call. If
    // that call fails, the list ends up empty.
    int n = getgroups(0, nullptr);
    if (n > 0) {
        u.groups.resize(static_cast<size_t>(n));
        n = getgroups(n, u.groups.data());
        u.groups.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    // The supplementary list need not hold the process's own group. A duplicate does no harm, as
    // device_access only searches the list.
    u.groups.push_back(getgid());
    u.name = user_name(SystemRoot(), u.uid);
    return u;
}

std::string group_name(const SystemRoot& root, gid_t gid) {
    std::vector<std::string> g = record(root, "/etc/group", 2, std::to_string(gid));
    if (!g.empty()) return g[0];
    // Only for this machine may the system's own lookup answer: it also knows groups kept outside
    // the file, but would give wrong names for another tree.
    if (root.is_this_machine())
        if (const group* gr = getgrgid(gid)) return gr->gr_name;
    return std::to_string(gid);
}

std::string user_name(const SystemRoot& root, uid_t uid) {
    std::vector<std::string> p = record(root, "/etc/passwd", 2, std::to_string(uid));
    if (!p.empty()) return p[0];
    if (root.is_this_machine())
        if (const passwd* pw = getpwuid(uid)) return pw->pw_name;
    return std::to_string(uid);
}

std::vector<std::string> group_members(const SystemRoot& root, const std::string& group) {
    std::vector<std::string> g = record(root, "/etc/group", 0, group);
    std::vector<std::string> members;
    if (g.size() < 4) return members;
    std::istringstream in(g[3]);
    std::string m;
    while (std::getline(in, m, ','))
        if (!m.empty()) members.push_back(m);
    return members;
}

DeviceAccess device_access(const SystemRoot& root, const std::string& path,
                           const UserIdentity& user) {
    DeviceAccess a;
    struct stat st {};
    if (!root.stat(path, st)) return a;
    a.exists = true;
    a.mode = mode_text(st.st_mode);
    a.owner = user_name(root, st.st_uid);
    a.group = group_name(root, st.st_gid);
    constexpr mode_t RW_OWNER = S_IRUSR | S_IWUSR, RW_GROUP = S_IRGRP | S_IWGRP,
                     RW_OTHER = S_IROTH | S_IWOTH;
    bool in_group =
        std::find(user.groups.begin(), user.groups.end(), st.st_gid) != user.groups.end();
    // One class decides, as in the kernel: an owner without read and write is refused here even
    // when the group bits would allow both.
    if (user.uid == 0)
        a.can_open = true;
    else if (st.st_uid == user.uid)
        a.can_open = (st.st_mode & RW_OWNER) == RW_OWNER;
    else if (in_group)
        a.can_open = (st.st_mode & RW_GROUP) == RW_GROUP;
    else
        a.can_open = (st.st_mode & RW_OTHER) == RW_OTHER;
    // Access lists and the like: the kernel has the last word about this process.
    if (!a.can_open && user.self && root.is_this_machine())
        a.can_open = access(path.c_str(), R_OK | W_OK) == 0;
    if (a.can_open) return a;
    if ((st.st_mode & RW_GROUP) == RW_GROUP && !in_group) {
        a.group_that_could = a.group;
        std::vector<std::string> members = group_members(root, a.group);
        // True when the group file lists the user but the identity's groups lack it, as after
        // being added to the group during a login.
        a.group_not_in_this_login =
            std::find(members.begin(), members.end(), user.name) != members.end();
    }
    a.only_root = st.st_uid == 0 && (st.st_mode & (RW_GROUP | RW_OTHER)) == 0;
    return a;
}

}  // namespace platform
