// SPDX-License-Identifier: GPL-3.0-or-later
// Saves on Windows that fail part-way, at every step, once and for good, and the ways Windows
// has of keeping a file from being replaced (the read-only attribute, another program holding
// it open): the old file is kept whole with its attributes, and nothing of the save is left.
// And data files by names in any script and by paths beyond MAX_PATH, saved and loaded back
// through the dialogs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/file_io.h"
#include "support/save_faults.h"
#include "windows_screen.h"

namespace {

using platform::SaveStep;
using namespace save_faults;

// The file open in another program, shared as `share` says, for as long as it lives.
class HeldOpen {
public:
    HeldOpen(const std::wstring& path, DWORD share)
        : h_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                         OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() {
        if (held()) CloseHandle(h_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

class WindowsSave : public WindowsScreenTest {
protected:
    void TearDown() override {
        platform::file_ops() = platform::system_file_ops();
        WindowsScreenTest::TearDown();
    }
    // 0 when the save stopped at `message`, else a code for what happened.
    int save_until_message(const char* message) {
        try {
            disk_save();
            return 2;
        } catch (const platform::ScriptExhausted&) {
        }
        return screen_has(message) ? 0 : 3;
    }
    // Anything the save made beside the file: its new file, the old one put aside.
    bool temp_left() const {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir.dir().wstring() + L"\\.qtedit-save-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        FindClose(search);
        return true;
    }
    static std::string file_of_tables() {
        uint8_t image[CLONE_SIZE], file[DATA_FILE_SIZE];
        set_clone_buff(image);
        build_data_file(image, file);
        return std::string(reinterpret_cast<char*>(file), DATA_FILE_SIZE);
    }
    static void start_tables() {
        init_chdata();
        set_chg_buff();
    }
    // The old file on disk, other data in the tables, the save offered over it.
    std::string old_file_and_new_tables(const std::string& name, DWORD attributes) {
        std::string old = file_with_channel(440'000'000);
        dir.set_attributes(name, FILE_ATTRIBUTE_NORMAL);
        dir.write(name, old);
        dir.set_attributes(name, attributes);
        start_tables();
        set_channel(435'000'000);
        EDITNAME = (dir / name).c_str();
        return old;
    }
    void offered_name_over_the_old_file() {
        type(key::ENTER);
        type_text("y");
    }
};

TEST_F(WindowsSave, EveryStepFailingOnceAndForGoodKeepsTheOldFile) {
    struct Case {
        const char* what;
        Fault fault;
        const char* message;  // nullptr: the save goes through all the same
    } cases[] = {
        {"create", {SaveStep::create}, "Write protect on file or disk."},
        {"write", {SaveStep::write}, "Write error in file."},
        {"short write", {SaveStep::none, false, true}, nullptr},
        {"flush", {SaveStep::flush}, "Write error in file."},
        {"close", {SaveStep::close}, "Write error in file."},
        {"rename", {SaveStep::rename}, "Write error in file."},
        {"directory flush", {SaveStep::dir_flush}, "Write error in file."},
    };
    // The old file is hidden: the new one is too, and changed since its last backup.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    for (const Case& c : cases) {
        for (bool permanent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (permanent ? ", for good" : ", once"));
            const char* message = c.message   ? c.message
                                  : permanent ? "Write error in file."
                                              : nullptr;
            std::string old = old_file_and_new_tables("ch.741", FILE_ATTRIBUTE_HIDDEN);
            std::string fresh = file_of_tables();
            plan = c.fault;
            plan.permanent = permanent;
            platform::file_ops() = FAULTY;
            // Once the new file is in place it stays, whatever fails then.
            const std::string& after_failure = c.fault.step == SaveStep::dir_flush ? fresh : old;

            con::screen() = {};
            offered_name_over_the_old_file();
            if (!message) {
                disk_save();
                EXPECT_EQ(dir.read("ch.741"), fresh);
                EXPECT_EQ(dir.attributes("ch.741"), kept);
                EXPECT_FALSE(temp_left());
                continue;
            }
            EXPECT_EQ(save_until_message(message), 0) << dump();
            EXPECT_EQ(dir.read("ch.741"), after_failure);
            EXPECT_FALSE(temp_left());

            // The dialog again: a second try goes through, or the user gives up.
            offered_name_over_the_old_file();
            if (permanent) {
                type(key::ENTER);
                type(key::ESC);
            }
            disk_save();
            EXPECT_TRUE(term.script_done());
            EXPECT_EQ(dir.read("ch.741"), permanent ? after_failure : fresh);
            EXPECT_EQ(check_chg_buff(), permanent ? 1 : 0);
            EXPECT_TRUE(dir.attributes("ch.741") & FILE_ATTRIBUTE_HIDDEN);
            EXPECT_FALSE(temp_left());
        }
    }
}

// What Windows keeps from being replaced, refused with the file as it was: the read-only
// attribute, and a file another program has open without sharing it (the check before the
// save sees it), or sharing it only for reading and writing (the replace itself is refused).
TEST_F(WindowsSave, AFileWindowsKeepsFromBeingReplacedIsWriteProtected) {
    struct Case {
        const char* what;
        DWORD attributes;
        bool held;
        DWORD share;
    } cases[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, false, 0},
        {"open without sharing", FILE_ATTRIBUTE_ARCHIVE, true, 0},
        {"open, shared but for deleting", FILE_ATTRIBUTE_ARCHIVE, true,
         FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string old = old_file_and_new_tables("held.741", c.attributes);
        std::string fresh = file_of_tables();
        {
            HeldOpen other(c.held ? dir.system("held.741") : L"", c.share);
            if (c.held) {
                ASSERT_TRUE(other.held()) << GetLastError();
            }
            con::screen() = {};
            offered_name_over_the_old_file();
            EXPECT_EQ(save_until_message("Write protect on file or disk."), 0) << dump();
            EXPECT_FALSE(temp_left());
        }
        EXPECT_EQ(dir.read("held.741"), old);
        EXPECT_EQ(dir.attributes("held.741"), c.attributes);
        EXPECT_EQ(check_chg_buff(), 1);
        if (c.held) {
            // Let go by the other program, the file takes the save.
            offered_name_over_the_old_file();
            disk_save();
            EXPECT_EQ(dir.read("held.741"), fresh);
            EXPECT_FALSE(temp_left());
        }
    }
    dir.set_attributes("held.741", FILE_ATTRIBUTE_NORMAL);
}

// Names in any script, and a path longer than MAX_PATH: saved under the name, listed by it
// and loaded back from it.
TEST_F(WindowsSave, NamesInAnyScriptAndPathsBeyondMaxPathAreSavedAndLoadedBack) {
    std::string deep = "operations-north-region";
    for (int i = 10; i < 23; ++i) deep += "\\radio-backups-" + std::to_string(i);
    dir.mkdir(deep);
    const char* names[] = {
        "Funk\xC3\xBC-\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1.741",  // Funkü-ελλάδα
        "\xE6\x97\xA5\xE6\x9C\xAC.741",                                     // 日本
    };
    const std::string paths[] = {dir / names[0], dir / names[1], dir / (deep + "\\site.741"),
                                 dir / (deep + "\\" + names[0])};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        start_tables();
        set_channel(436'125'000);
        EDITNAME = path.c_str();
        type(key::ENTER);  // the offered name, a new file
        disk_save();
        EXPECT_EQ(EDITNAME, path);
        EXPECT_EQ(check_chg_buff(), 0);
        std::wstring system = path.size() < MAX_PATH ? platform::win::wide(path)
                                                      : L"\\\\?\\" + platform::win::wide(path);
        EXPECT_NE(GetFileAttributesW(system.c_str()), INVALID_FILE_ATTRIBUTES);

        start_tables();
        EDITNAME = path.c_str();
        EXPECT_EQ(disk_load(1), 0) << dump();
        EXPECT_EQ(CHDATA[0].rxfq, 436'125'000);
        EXPECT_EQ(EDITNAME, path);
        EXPECT_TRUE(term.script_done());
    }
    ASSERT_GT((dir / deep).size(), size_t(MAX_PATH));
}

}  // namespace
