// FILESEL: the file dialog (directory listing, wild-card masks, typed paths), the path line
// editor and the directory operations it offers.
//
// Carried onto Unix: "/" separates directories and there are no drive letters; names are shown
// and opened in their own case; masks match regardless of case; names longer than a row's
// field are cut on the screen only.
#pragma once

#include <cstdint>
#include <string>

// Picks the data file to load (mode 0) or names the file to save (mode not 0). `name` (80 bytes)
// holds the start path, a path with a file name or with a mask; on result 0 it holds the full
// path of the chosen file. Results: 0 chosen, 1 cancelled, 8 no memory for the work areas.
// The current directory is left at the directory last listed; the caller saves and restores
// the rectangle (10, 7)-(71, 20).
int16_t file_select(const char* msg, char* name, int16_t mode);

// ---- module-private, visible for the tests

// One listed directory or file, or a message entry (size < 0, fname is the text).
struct fnames {
    const char* fname;
    uint8_t att;    // DOS attribute bits: 0x01 read-only, 0x02 hidden, 0x10 directory
    uint16_t date;  // DOS date: year - 1980, month, day
    uint16_t time;  // DOS time: hour, minute, seconds / 2
    int32_t size;
};

constexpr uint8_t ATT_READONLY = 0x01;
constexpr uint8_t ATT_HIDDEN = 0x02;
constexpr uint8_t ATT_SYSTEM = 0x04;
constexpr uint8_t ATT_DIRECTORY = 0x10;
constexpr uint8_t ATT_ARCHIVE = 0x20;

constexpr int FNAMES_MAX = 320;                // entries filled at most (the table has one more)
constexpr int FNAMES_POOL = FNAMES_MAX * 258;  // room for 320 names of the longest Unix length

inline constexpr const char NO_MATCH_TEXT[] = " < No file matching wild-card. > ";
inline constexpr const char DRIVE_UNREADABLE_TEXT[] = " < The appointed drive cannot be read. > ";

// A path split as the selector needs it: directory with its trailing "/", file name, and
// extension with its dot (the part from the last "." of a name that does not begin with one).
struct PathParts {
    std::string dir, file, ext;
    bool wildcards = false;  // "*" or "?" in the file name or extension
};
PathParts split_path(const char* path);
// Where the extension of a name (no directory) begins: at its last ".", unless that is its first
// character (a hidden name); npos when the name has none.
size_t extension_start(const std::string& name);

int wildcmp(const char* sp, const char* mp);
// The order of the list: directories first, each group by name regardless of case.
int fncmp(const void* a, const void* b);
int search_file(const char* path, fnames* fnames_top, char* fnames_str, int* filecnt);
void dsp_1file(int ptr, const fnames* f_ptr, int col);
// The path on row 19, shortened to its last components when longer than 45 characters.
void dsp_select_path(const char* path);
int dsp_select(const char* msg, char* path, fnames* fnames_top, int filecnt, int mode,
               const char* sfile);

int edit_path(char* path, uint16_t key, const char* sfile);
void dsp_cd_path();
int edit_dir_name(const char* help, char* name, const char* msg);
void make_dir();
void remove_file(uint8_t attr, const char* name);

// The text of `path` shortened for a field of `width` columns: "  /..." and the tail that
// remains after dropping leading components, at most `width` - 6 characters of it.
std::string shorten_path(const char* path, int width);
