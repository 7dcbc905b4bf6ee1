// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory under /tmp that a test works in: made current for the test, removed with
// everything in it afterwards, and the directory current before it made current again.
#pragma once

#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (relative names are taken in this directory).
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    void mkdir(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
    std::string old_cwd_;
};

// The names in a directory, "." and ".." and hidden ones left out, in no particular order.
std::vector<std::string> files_in(const std::string& dir);
