// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector on Windows: the path line with its drive, drives made current by a typed
// path with a directory kept for each, a drive with nothing behind it, the list's attributes,
// names in their own case, a directory deeper than MAX_PATH; the path service's rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "edit.h"
#include "platform/paths.h"
#include "platform/windows/system_paths.h"
#include "windows_screen.h"

namespace {

class WindowsFileSelect : public WindowsScreenTest {
protected:
    std::string name;
    int16_t run(int16_t mode) { return file_select(" Load CH Data", name, mode); }
    // The list's row j (0..9), its 60 columns.
    static std::string list_row(int j) { return row(8 + j, 11, 70); }
    static std::string name_of_row(int j) { return row(8 + j, 11, 26); }
    // The attribute letters of row j.
    static std::string letters_of_row(int j) { return row(8 + j, 64, 68); }
    bool listed(const std::string& text) const {
        for (int j = 0; j < 10; ++j)
            if (name_of_row(j).find(text) != std::string::npos) return true;
        return false;
    }
    // A drive letter with nothing behind it.
    static char free_letter() {
        DWORD drives = GetLogicalDrives();
        for (char c = 'Q'; c <= 'Y'; ++c)
            if (!(drives & (1u << (c - 'A')))) return c;
        return 0;
    }
};

TEST(WindowsPaths, TheSystemsRules) {
    struct Case {
        const char* path;
        const char* drive;
        bool absolute;
        const char* directory;  // directory_part
        const char* last;       // last_name
    } cases[] = {
        {"C:\\RADIO\\A.741", "C:", true, "C:\\RADIO\\", "A.741"},
        {"c:/radio/a.741", "c:", true, "c:/radio/", "a.741"},
        {"C:A.741", "C:", false, "C:", "A.741"},
        {"\\RADIO\\A.741", "", false, "\\RADIO\\", "A.741"},
        {"\\\\server\\share\\A.741", "", true, "\\\\server\\share\\", "A.741"},
        {"A.741", "", false, "", "A.741"},
        {"/a/b", "", false, "/a/", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::drive_part(c.path), c.drive);
        EXPECT_EQ(platform::is_absolute_path(c.path), c.absolute);
        EXPECT_EQ(platform::directory_part(c.path), c.directory);
        EXPECT_STREQ(platform::last_name(c.path), c.last);
    }
    for (const char* root : {"C:\\", "\\", "\\\\server\\share\\"}) {
        EXPECT_TRUE(platform::is_root(root)) << root;
        EXPECT_EQ(platform::without_separator(root), root);
    }
    EXPECT_FALSE(platform::is_root("C:\\RADIO\\"));
    EXPECT_EQ(platform::without_separator("C:\\RADIO\\"), "C:\\RADIO");
    EXPECT_EQ(platform::directory_of("C:\\A.741"), "C:\\");
    EXPECT_EQ(platform::join_path("C:", "A.741"), "C:A.741");  // in C:'s current directory
    EXPECT_EQ(platform::join_path("C:\\RADIO", "A.741"), "C:\\RADIO\\A.741");
    EXPECT_EQ(platform::path_separator(), '\\');

    // Made absolute: "\x" on the directory's drive, "D:x" in D:'s own directory.
    EXPECT_EQ(platform::absolute_in("C:\\RADIO", "A.741"), "C:\\RADIO\\A.741");
    EXPECT_EQ(platform::absolute_in("C:\\RADIO", "\\DATA\\A.741"), "C:\\DATA\\A.741");
    EXPECT_EQ(platform::absolute_in("\\\\srv\\share\\x", "\\A.741"), "\\\\srv\\share\\A.741");
    EXPECT_EQ(platform::absolute_in("C:\\RADIO", "C:A.741"), "C:\\RADIO\\A.741");
    EXPECT_EQ(platform::absolute_in("C:\\RADIO", "Z:\\A.741"), "Z:\\A.741");
}

// On Windows "/" always begins a switch: "C:\..." and "\\server\..." are the file names.
TEST(WindowsCommandLine, SlashBeginsASwitchAlways) {
    set_profile(UHF_PROFILE);
    reset_editor_globals();
    char prog[] = "qt74x", unix_like[] = "/a/b", sw[] = "/c2", file[] = "C:\\RADIO\\A.741";
    char* argv[] = {prog, unix_like, sw, file};
    EXPECT_EQ(read_switches(4, argv), START_FILE);
    EXPECT_EQ(EDITNAME, "C:\\RADIO\\A.741");
    EXPECT_EQ(RSCOMPORT, 1);
    char* only[] = {prog, unix_like};
    reset_editor_globals();
    EXPECT_EQ(read_switches(2, only), START_NO_FILE);
}

TEST_F(WindowsFileSelect, TypedPathsMakeTheirDriveCurrentEachInItsOwnDirectory) {
    dir.mkdir("RADIO");
    dir.write("RADIO\\Site.741", "x");
    ASSERT_EQ(platform::change_directory(dir / "RADIO"), 0);
    const std::string radio = dir / "RADIO";
    name = "*.741";
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), radio);
    EXPECT_TRUE(listed(" Site.741")) << dump();

    // Another drive by its top: listed with the mask kept.
    type_path("Z:\\");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), "Z:\\");
    EXPECT_ROW(19, 26, "Z:\\*.741 ");
    EXPECT_TRUE(listed(" <etc")) << dump();
    // The letter alone: the drive in the directory it had last, then the other one's.
    type_path("Z:\\tmp\\");
    type_path("C:");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), radio);
    EXPECT_TRUE(listed(" Site.741")) << dump();
    type_path("z:");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), "Z:\\tmp");
    // A file named on another drive's current directory ("C:name") is a file there.
    type_path("C:Site.741");
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(name, radio + "\\Site.741");
    // And "\x" is on the current drive.
    name = "*.741";
    type_path("C:");
    type_path("\\");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_TRUE(listed(" <windows")) << dump();
    EXPECT_ROW(19, 26, "C:\\*.741 ");
}

TEST_F(WindowsFileSelect, ADriveWithNothingBehindItCannotBeRead) {
    const char letter = free_letter();
    ASSERT_NE(letter, 0);
    const std::string drive = std::string(1, letter) + ":";
    name = "*.741";
    type_path(drive);
    run_until_wait([&] { run(0); });
    EXPECT_EQ(row(8, 11, 51), " < The appointed drive cannot be read. > ");
    EXPECT_ROW(19, 26, drive + "\\*.741 ");
    // The box of a new directory names that drive as well.
    type(key::F2);
    run_until_wait([&] { run(0); });
    EXPECT_TRUE(screen_has(" Path " + drive + "\\ ")) << dump();
    // Until another drive is made current nothing can be read, and nothing is written
    // anywhere else.
    std::string cd;
    EXPECT_NE(platform::current_directory(cd), 0);
    type_path(dir.path() + "\\");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), dir.path());
    // No system dialog: the program is told, and says so itself.
    platform::fail_critical_errors();
    EXPECT_TRUE(GetErrorMode() & SEM_FAILCRITICALERRORS);
}

// Directories of every kind, and the files the mask takes, as the system marks them: hidden
// ones are listed with "h", read-only ones with "r", the archive bit is "a"; system files are
// not listed. Names in their own case, matched and ordered regardless of case.
TEST_F(WindowsFileSelect, TheListShowsTheRealAttributes) {
    dir.mkdir("Sub");
    for (const char* n :
         {"Alpha.741", "hidden.741", "locked.741", "system.741", "UPPER.741", "other.txt"})
        dir.write(n, "x");
    dir.set_attributes("hidden.741", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    dir.set_attributes("locked.741", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    dir.set_attributes("system.741", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    name = "*.741";
    run_until_wait([&] { run(0); });
    struct Row {
        const char* name;
        const char* letters;
    } rows[] = {
        {" <..        >   ", "d    "}, {" <Sub       >   ", "d    "}, {" Alpha.741      ", "   a "},
        {" hidden.741     ", "  ha "}, {" locked.741     ", " r a "}, {" UPPER.741      ", "   a "},
    };
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(name_of_row(j), rows[j].name) << dump();
        EXPECT_EQ(letters_of_row(j), rows[j].letters) << list_row(j);
    }
    EXPECT_EQ(name_of_row(6), std::string(16, ' '));
    // F3 on the read-only file refuses at once; the system file is not there to be chosen.
    type(key::END);
    type(key::UP);
    type(key::F3);
    run_until_wait([&] { run(0); });
    EXPECT_TRUE(screen_has("Write protect on file or disk.")) << dump();
    EXPECT_TRUE(dir.exists("locked.741"));
}

// Deeper than MAX_PATH: Windows gives no process such a current directory, so the program
// goes on in it by itself; everything in it is reached by its long form.
TEST_F(WindowsFileSelect, ADirectoryBeyondMaxPathIsListedEnteredAndLeft) {
    struct ProcessLimit {
        ProcessLimit() { platform::win::set_process_directory_limit(MAX_PATH); }
        ~ProcessLimit() { platform::win::set_process_directory_limit(static_cast<size_t>(-1)); }
    } as_on_windows;
    std::string deep = "operations-north-region";
    for (int i = 10; i < 23; ++i) deep += "\\radio-backups-" + std::to_string(i);
    dir.mkdir(deep);
    dir.write(deep + "\\far.741", "x");
    const std::string full = dir / deep;
    ASSERT_GT(full.size(), size_t(MAX_PATH));
    name = "*.741";
    type_path(full + "\\");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), full);
    EXPECT_TRUE(listed(" far.741")) << dump();
    EXPECT_ROW(19, 26, "C:\\...radio-backups-21\\radio-backups-22\\*.741");
    // The process stays where it could be; what the program does here is still here.
    wchar_t process[MAX_PATH];
    EXPECT_GT(GetCurrentDirectoryW(MAX_PATH, process), 0u);
    EXPECT_LT(platform::win::narrow(process).size(), full.size());
    type(key::F2);
    type_text("NEW");
    type(key::ENTER);
    run_until_wait([&] { run(0); });
    EXPECT_TRUE(dir.exists(deep + "\\NEW"));
    // ".." leaves it, a relative name enters it again, and the file in it is chosen.
    type(key::HOME);
    type(key::ENTER);
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), platform::directory_of(full));
    type_path("radio-backups-22\\far.741");
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(name, full + "\\far.741");
}

}  // namespace
