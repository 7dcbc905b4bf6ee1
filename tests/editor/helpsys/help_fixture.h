// SPDX-License-Identifier: GPL-3.0-or-later
// Small help files for the tests, written into a directory of their own that goes away with
// the test.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "edit.h"
#include "helpsys/helpfile.h"
#include "helpsys/helpsys.h"

class HelpTempDir {
public:
    HelpTempDir() {
        char tmpl[] = "/tmp/helpsys-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "";
    }
    ~HelpTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string file = path_ + "/" + name;
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return file;
    }

private:
    std::string path_;
};

// The lines joined with CR LF after each.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// The help file of this family in `dir`, indexed as the program does it with CMDEXE_CD there
// and no installed copy.
inline void install_help_file(const HelpTempDir& dir, const std::string& bytes) {
    dir.write(profile().help_file, bytes);
    std::snprintf(CMDEXE_CD, sizeof CMDEXE_CD, "%s/", dir.path().c_str());
    HELP_TABLES = {};
    HELP_TABLES.install_dir = "";
    make_helpkey();
}
