// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Creates a scratch directory, enters it, and undoes both on destruction. The file methods resolve
// names through full() against path_, not the current directory, so they still work after a test
// changes directory.
TempDir::TempDir() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) old_cwd_ = cwd;
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/qtfs-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempDir::~TempDir() {
    if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) {
    }
    // Errors go to ec rather than being thrown from the destructor. Each directory's mode is set
    // before increment() descends into it.
    std::error_code ec;
    // Make everything removable again, whatever a test did to the modes.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) chmod(it->path().c_str(), 0700);
    chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
}

static std::string full(const std::string& dir, const std::string& name) {
    // "a.741" gets the directory put before it; "/x/a.741" and "" pass unchanged.
    return name.empty() || name[0] == '/' ? name : dir + "/" + name;
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream f(full(path_, name), std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f) throw std::runtime_error("cannot write " + name);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream f(full(path_, name), std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened yields "", just like an empty one.
    s << f.rdbuf();
    return s.str();
}

void TempDir::mkdir(const std::string& name) const {
    std::filesystem::create_directories(full(path_, name));
}

bool TempDir::exists(const std::string& name) const {
    struct stat st;
    // lstat does not follow links, so a dangling symlink exists.
    return lstat(full(path_, name).c_str(), &st) == 0;
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}
