// SPDX-License-Identifier: GPL-3.0-or-later
// HELPSYS inside: the help file's topic index and table of contents, and the line reader that
// moves a 7600-byte window over the file. Private to the module; its tests use it too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ibmpcsys/scroll_list.h"
#include "platform/locations.h"

// ---------------------------------------------------------------- the tables
constexpr int HELP_ENTRIES = 48;  // at most this many topics and contents entries are taken

// One topic: its key and where its "!" line starts in the file.
struct HELPBUFF {
    std::string key;
    int32_t off = 0;
};

// One line of the table of contents; a separator has no key.
struct HELPTTL {
    std::optional<std::string> key;
    std::string msg;
};

// The title of every separator line.
inline constexpr const char space[] = "   ";

struct HelpTables {
    std::vector<HELPBUFF> HELPINX;  // in file order
    std::vector<HELPTTL> HELPSEL;   // in file order
    // The file the tables were read from ("" when none was found): the window shows this very
    // file, so that the positions in the index fit what it reads.
    std::string HELP_PATH;
    // The configured install's data directory, looked in last ("" = none).
    std::string install_dir = platform::configured_data_directory();
    bool looked_for = false;  // the file was looked for once (at the title screen)
};
extern HelpTables HELP_TABLES;
inline std::vector<HELPBUFF>& HELPINX = HELP_TABLES.HELPINX;
inline std::vector<HELPTTL>& HELPSEL = HELP_TABLES.HELPSEL;

// Fills both tables from an open help file (empties them first).
void build_help_tables(std::FILE* fp);
// The first topic with exactly this key, or null.
const HELPBUFF* find_help_topic(const char* key);

// ---------------------------------------------------------------- the line reader
constexpr int32_t LOAD_SIZE = 7600;

struct HelpReader {
    std::unique_ptr<uint8_t[]> LOAD_BUFF;  // the window, held while the help window is open
    int32_t BUFF_TOP = 0;                  // file offset of the window's first byte
    int32_t FILE_PTR = 0;                  // file offset of the next byte to read
    int32_t FILE_TOP = 0;                  // the lowest offset the reader goes back to
    int32_t FILE_END = 0;                  // the file length
};
extern HelpReader READER;

// 0, or -1 when the window cannot be allocated.
int get_load_buff();
void free_load_buff();
// Fills the window from BUFF_TOP; -1 when the file cannot be positioned there.
int read_buff(std::FILE* fp);
// Reads one line into dp (at least 81 bytes) forwards (dir >= 0) or backwards (dir < 0):
// 0, or -1 at the end or the start of the file or on a read failure.
int get_sysline(std::FILE* fp, char* dp, int dir);
// As get_sysline, passing over "!", "%" and "/" lines.
int get_line(std::FILE* fp, char* dp, int dir);

// ---------------------------------------------------------------- the window
void dsp_help_box(const char* mes);
int dsp_file(std::FILE* fp);
int sel_help_index(char* srchkey, int init);
// The table of contents as sel_help_index lists it: the 16 lines of the window, the page keys
// scrolling it by 8 lines.
extern const ScrollList HELP_INDEX_LIST;
