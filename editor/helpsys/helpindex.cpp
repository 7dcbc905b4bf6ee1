// SPDX-License-Identifier: GPL-3.0-or-later
// The help file's topic index and table of contents, built once at start-up (and again by the
// help window while the index is empty).
#include <algorithm>
#include <cstring>

#include "edit.h"
#include "helpsys/helpfile.h"
#include "helpsys/helpsys.h"
#include "platform/locations.h"
#include "platform/paths.h"

HelpTables HELP_TABLES;

namespace {

// One line as a text-mode read gives it: CR LF comes in as LF, and a line longer than 127
// characters comes in pieces of 127, each taken as a line of its own.
bool read_text_line(std::FILE* fp, std::string& line) {
    line.clear();
    while (line.size() < 127) {
        int c = std::getc(fp);
        if (c == EOF) break;
        if (c == '\r') {
            int next = std::getc(fp);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, fp);
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line.empty();
}

// A "%" line: "%", the key up to a blank or tab, any text up to the next "%", the title.
// Without a blank or tab it is a separator; with one but no further "%" it is nothing.
void add_contents_line(const std::string& text) {
    const char* key = text.c_str() + 1;
    const char* gap = std::strpbrk(key, " \t");
    if (!gap) {
        HELPSEL.push_back({std::nullopt, space});
        return;
    }
    const char* title = std::strchr(gap, '%');
    if (!title) return;
    HELPSEL.push_back({std::string(key, gap), std::string(title + 1)});
}

// The help file's path: at the title screen, before start-up knows the program's directory, the
// current directory alone, so that an installed copy does not come before the one beside the
// program; later the program's directory, then the installed copies. "" when none is there.
std::string find_help_file(bool at_title) {
    const char* name = profile().help_file;
    std::vector<std::string> dirs = {""};
    if (!at_title) dirs = help_directories(CMDEXE_CD);
    for (const std::string& dir : dirs) {
        std::string path = platform::join_path(dir, name);
        if (!platform::is_regular_file(path)) continue;
        // Kept absolute: the file selector may change the current directory later.
        return platform::absolute_path(path);
    }
    return "";
}

}  // namespace

std::vector<std::string> help_directories(const std::string& program_dir) {
    std::vector<std::string> dirs = {program_dir};
    for (std::string dir :
         {platform::data_directory_beside(program_dir), HELP_TABLES.install_dir}) {
        if (dir.empty()) continue;
        dir = platform::with_separator(dir);
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
    }
    return dirs;
}

void build_help_tables(std::FILE* fp) {
    HELPINX.clear();
    HELPSEL.clear();
    std::string line;
    for (;;) {
        long pos = std::ftell(fp);
        if (pos < 0 || pos > INT32_MAX) pos = 0;
        if (!read_text_line(fp, line)) break;
        // The line as the C string it was read into: a NUL byte ends it.
        std::string text(line.c_str());
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.empty()) continue;
        if (text[0] == '!' && HELPINX.size() < HELP_ENTRIES)
            HELPINX.push_back({text.substr(1), static_cast<int32_t>(pos)});
        else if (text[0] == '%' && HELPSEL.size() < HELP_ENTRIES)
            add_contents_line(text);
    }
}

void make_helpkey() {
    HELPINX.clear();
    HELPSEL.clear();
    bool at_title = !HELP_TABLES.looked_for && CMDEXE_CD[0] == '\0';
    HELP_TABLES.looked_for = true;
    HELP_TABLES.HELP_PATH = find_help_file(at_title);
    if (HELP_TABLES.HELP_PATH.empty()) return;
    std::FILE* fp = std::fopen(HELP_TABLES.HELP_PATH.c_str(), "rb");
    if (!fp) {
        HELP_TABLES.HELP_PATH.clear();
        return;
    }
    build_help_tables(fp);
    std::fclose(fp);
}

const HELPBUFF* find_help_topic(const char* key) {
    for (const HELPBUFF& topic : HELPINX)
        if (topic.key == key) return &topic;
    return nullptr;
}
