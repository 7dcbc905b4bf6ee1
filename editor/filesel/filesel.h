// SPDX-License-Identifier: GPL-3.0-or-later
// FILESEL: the file dialog (directory listing, wild-card masks, typed paths), the path line
// editor and the directory operations it offers.
//
// Paths are the system's (platform/paths.h): on Unix "/" separates directories and there are
// no drive letters; on Windows "\" does, with a drive and a directory of each drive as DOS had
// them. Names are kept and opened in their own case and bytes, and shown a cell a character
// (platform/cp437.h); masks match regardless of case; paths are as long as the system takes
// them and directories as large as they come; a name longer than its field on the screen is
// shortened there only, so that names that would look alike are still told apart
// (ibmpcsys/shown_names.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ibmpcsys/scroll_list.h"
#include "ibmpcsys/shown_names.h"
#include "platform/files.h"

// Picks the data file to load (mode 0) or names the file to save (mode not 0). `name` holds
// the start path, a path with a file name or with a mask; on result 0 it holds the full path
// of the chosen file. Results: 0 chosen, 1 cancelled, 8 no memory for the work areas.
// The current directory is left at the directory last listed; the caller saves and restores
// the rectangle (10, 7)-(71, 20).
int16_t file_select(const char* msg, std::string& name, int16_t mode);
// Of the path file_select chose last, when it is `path`: the part of its name (in cells) that
// told it from its neighbours in the list, for the status line to show it by, whether it was
// chosen from the list or typed. Not known for any other path, or for a name not listed.
NamePart chosen_name_part(const std::string& path);

// ---- module-private, visible for the tests

// One listed directory or file, or a message entry (size < 0, fname is the text).
struct fnames {
    std::string fname;
    uint8_t att = 0;    // DOS attribute bits: 0x01 read-only, 0x02 hidden, 0x04 system,
                        // 0x10 directory, 0x20 archive
    int32_t date = 0;   // DOS date: day, month, and from bit 9 on the year - 1980, which is
                        // negative before 1980 and goes on past 2107
    uint16_t time = 0;  // DOS time: hour, minute, seconds / 2
    int64_t size = 0;
    // The directory search gives names and kinds; size, date, time and the read-only, archive
    // and system bits are looked up when the entry is first shown (look_up_details).
    bool looked_up = false;
    // The name as its row shows it (cells), once the list has set it (shown_in_row); until
    // then dsp_1file cuts the name in its middle. With it, the part of the name that tells it
    // from rows that would look like its own (not known where there are none).
    std::optional<std::string> shown = std::nullopt;
    NamePart part = {};
};

constexpr uint8_t ATT_READONLY = 0x01;
constexpr uint8_t ATT_HIDDEN = 0x02;
constexpr uint8_t ATT_SYSTEM = 0x04;
constexpr uint8_t ATT_DIRECTORY = 0x10;
constexpr uint8_t ATT_ARCHIVE = 0x20;

// The entries of one listing, in the order of the list, and the directory they are in.
struct FileList {
    std::vector<fnames> entries;
    std::string dir;
    // For each kind and width of a row's name field: the entries too long for it, by the form
    // cut_middle gives them there (made the first time a row needs it).
    std::map<std::pair<bool, size_t>, std::unordered_map<std::string, std::vector<uint32_t>>> alike;
};

inline constexpr const char NO_MATCH_TEXT[] = " < No file matching wild-card. > ";
inline constexpr const char DRIVE_UNREADABLE_TEXT[] = " < The appointed drive cannot be read. > ";

// A path split as the selector needs it: directory with its trailing separator (and on
// Windows the drive), file name, and extension with its dot (the part from the last "." of a
// name that does not begin with one).
struct PathParts {
    std::string dir, file, ext;
    bool wildcards = false;  // "*" or "?" in the file name or extension
};
PathParts split_path(const std::string& path);
// Where the extension of a name (no directory) begins: at its last ".", unless that is its first
// character (a hidden name); npos when the name has none.
size_t extension_start(std::string_view name);

int wildcmp(std::string_view sp, std::string_view mp);
// The order of the list: directories first, each group by name regardless of case.
int fncmp(const void* a, const void* b);
// Lists the directory of `path` under the mask of its name part: every directory, and the files
// that match, in the order of fncmp. The result is 0 or the error of the directory search.
int search_file(const std::string& path, FileList& list);
// Fills in the size, date, time and the read-only, archive and system bits of entry i, once.
void look_up_details(FileList& list, size_t i);
// Sets how the row of entry i shows its name (its details looked up): whole where it fits,
// else cut in its middle, or, where other rows would show the same, around where it differs
// from them (those rows are set too).
void shown_in_row(FileList& list, size_t i);
// The part of entry i's name (in cells) that its row shows to tell it from the entries whose
// rows would look like its own if each were cut in the middle; not known when there are none.
NamePart entry_part(FileList& list, size_t i);
// The file selector's box (the list's rows from the line under its top edge, the path line in
// its footer), and the path line: the dialog's title, then the path from PATH_COL.
constexpr int SELECT_BOX_LEFT = 10, SELECT_BOX_TOP = 7, SELECT_BOX_RIGHT = 71,
              SELECT_BOX_BOTTOM = 20;
constexpr int PATH_ROW = 19;
constexpr int PATH_COL = 26;
void dsp_1file(int ptr, const fnames* f_ptr, int col);
// The path on row 19, shortened to its last components when longer than 45 characters.
void dsp_select_path(const std::string& path);
// The path line's text (cells) for a listed entry whose row does not show its name whole: its
// path shortened as paths are, or, of a name too long for the line, its start and its end
// around `part` (where known), the part that tells it from the names that look like it.
std::string entry_path_cells(const FileList& files, const fnames& f, NamePart part);
int dsp_select(const char* msg, std::string& path, FileList& files, int filecnt, int mode,
               const std::string& sfile);
// The entries as the dialog lists them: ten rows, the page keys moving the rows by ten, Home
// and End.
extern const ScrollList FILE_LIST;

// The longest path the path line takes: what the system takes.
constexpr int PATH_TEXT_MAX = platform::PATH_TEXT_MAX;
int edit_path(std::string& path, uint16_t key, const char* sfile);
void dsp_cd_path();
int edit_dir_name(const char* help, std::string& name, const char* msg);
void make_dir();
void remove_file(uint8_t attr, const std::string& name);

// The cells of `path` shortened for a field of `width` columns: its drive letter and ":" (or
// two blanks), the separator and "...", then the tail that remains after dropping leading
// components, at most `width` - 6 cells of it (the end of a last component too long for that).
std::string shorten_path(const std::string& cells, int width);
// The first 6 cells of a shortened path.
std::string shortened_start(const std::string& cells);
// "%-*s": the text, and blanks up to `width` columns.
std::string padded(const std::string& text, size_t width);
// The system's text (a name) and blanks after it up to `width` cells on the screen.
std::string padded_shown(const std::string& text, size_t width);
// The cells a row has for the entry's name.
size_t name_room(const fnames& f);
// Whether the list row shows the entry's name whole.
bool name_fits_row(const fnames& f);
