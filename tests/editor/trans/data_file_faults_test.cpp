// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail part-way, at every step, transiently and for good; saves against limits of
// the system; the emergency save; the start-up load.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data_file_fixture.h"
#include "platform/file_io.h"
#include "support/save_faults.h"

namespace {

using platform::SaveStep;
using namespace save_faults;

// Runs body in a child process and gives its exit code (100 + signal when it was killed).
template <class F>
int in_child(F body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace

class SaveFaults : public DataFileTest {
protected:
    void TearDown() override {
        platform::file_ops() = platform::system_file_ops();
        DataFileTest::TearDown();
    }
    // Returns 0 when the save stopped at the message, else a code for what happened.
    int save_until_message(const char* message) {
        try {
            disk_save();
            return 2;
        } catch (const platform::ScriptExhausted&) {
        }
        return screen_has(message) ? 0 : 3;
    }
};

TEST_F(SaveFaults, EveryStepFailingOnceAndForGood) {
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
    std::string old = file_with_channel(440'000'000);
    for (const Case& c : cases) {
        for (bool permanent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (permanent ? ", for good" : ", once"));
            const char* message = c.message   ? c.message
                                  : permanent ? "Write error in file."
                                              : nullptr;
            // The old file on disk, other data in the tables.
            dir.write("ch.741", old);
            chmod((dir / "ch.741").c_str(), 0640);
            start_tables();
            set_channel(435'000'000);
            std::string tables = image_of_tables(), fresh = file_of_tables();
            set_editname(dir / "ch.741");
            plan = c.fault;
            plan.permanent = permanent;
            platform::file_ops() = FAULTY;
            // After the rename the new file is in place, whatever fails then.
            const std::string& after_failure = c.fault.step == SaveStep::dir_flush ? fresh : old;

            con::screen() = {};
            type(key::ENTER);  // the offered name
            type_text("y");    // overwrite
            if (!message) {
                disk_save();
                EXPECT_EQ(dir.read("ch.741"), fresh);
                EXPECT_EQ(check_chg_buff(), 0);
                continue;
            }
            EXPECT_EQ(save_until_message(message), 0) << dump();
            EXPECT_EQ(dir.read("ch.741"), after_failure);
            EXPECT_FALSE(temp_left());
            EXPECT_EQ(image_of_tables(), tables);

            // The dialog again: a second try goes through, or the user gives up.
            type(key::ENTER);
            type_text("y");
            if (permanent) {
                type(key::ENTER);  // the message once more
                type(key::ESC);
            }
            disk_save();
            EXPECT_TRUE(term.script_done());
            EXPECT_EQ(dir.read("ch.741"), permanent ? after_failure : fresh);
            EXPECT_EQ(check_chg_buff(), permanent ? 1 : 0);
            EXPECT_EQ(mode_of(dir / "ch.741"), 0640);
            EXPECT_FALSE(temp_left());
            EXPECT_EQ(image_of_tables(), tables);
        }
    }
}

TEST_F(SaveFaults, FileSizeLimitShowsWriteErrorAndKeepsTheOldFile) {
    std::string old = file_with_channel(440'000'000);
    dir.write("ch.741", old);
    set_channel(435'000'000);
    set_editname(dir / "ch.741");
    int rc = in_child([&] {
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 1000;  // the new file cannot grow to 1694 bytes
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 90;
        type(key::ENTER);
        type_text("y");
        return save_until_message("Write error in file.");
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dir.read("ch.741"), old);
    EXPECT_FALSE(temp_left());
}

// Putting the new file in place of the old is where the old one goes: when the system does
// not let the old file go (a sticky directory, a protected name), the file is write protected.
TEST_F(SaveFaults, OldFileThatMayNotBeReplacedIsWriteProtected) {
    std::string old = file_with_channel(440'000'000);
    dir.write("ch.741", old);
    set_channel(435'000'000);
    set_editname(dir / "ch.741");
    platform::FileOps ops = platform::system_file_ops();
    ops.rename = [](const char*, const char*) { return errno = EPERM, -1; };
    platform::file_ops() = ops;
    type(key::ENTER);
    type_text("y");
    EXPECT_EQ(save_until_message("Write protect on file or disk."), 0) << dump();
    EXPECT_EQ(dir.read("ch.741"), old);
    EXPECT_FALSE(temp_left());
}

// The system ends a program that writes past its file-size limit unless the program keeps
// that signal off itself; a save must come back with its message instead.
TEST_F(SaveFaults, FileSizeLimitDoesNotEndTheProgram) {
    std::string old = file_with_channel(440'000'000);
    dir.write("ch.741", old);
    set_channel(435'000'000);
    set_editname(dir / "ch.741");
    int rc = in_child([&] {
        signal(SIGXFSZ, SIG_DFL);  // as the program starts
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 1000;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 90;
        type(key::ENTER);
        type_text("y");
        int r = save_until_message("Write error in file.");
        if (r != 0) return r;
        // The emergency save writes through the same road.
        set_editname(dir / "ch.741");
        emergency_save();
        if (dir.exists("ch.741.save")) return 4;
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler == SIG_DFL ? 0 : 5;  // put back as it was
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dir.read("ch.741"), old);
    EXPECT_FALSE(temp_left());
}

TEST_F(SaveFaults, ReadOnlyFileIsWriteProtected) {
    std::string old = file_with_channel(440'000'000);
    dir.write("ro.741", old);
    chmod((dir / "ro.741").c_str(), 0444);
    set_channel(435'000'000);
    set_editname(dir / "ro.741");
    // Root may write any file: the test runs as an ordinary user then, for whom the
    // permission bits hold.
    bool root = geteuid() == 0;
    if (root) chmod(dir.path().c_str(), 0777);
    int rc = in_child([&] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
        if (platform::check_writable((dir / "ro.741").c_str()) == 0) return 91;
        type(key::ENTER);
        type_text("y");
        return save_until_message("Write protect on file or disk.");
    });
    if (rc == 90) GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dir.read("ro.741"), old);
    EXPECT_FALSE(temp_left());
}

// A directory this user may write but not read: the new file is in place once renamed, and
// that the directory's entry cannot be flushed does not make the save a failure.
TEST_F(SaveFaults, ADirectoryThatCannotBeReadStillTakesTheSave) {
    dir.write("b.741", "old");
    bool root = geteuid() == 0;
    chmod(dir.path().c_str(), 0333);
    int rc = in_child([&] {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
        const uint8_t data[] = {'n', 'e', 'w'};
        platform::SaveResult r =
            platform::replace_file((dir / "b.741").c_str(), data, sizeof data);
        return r.failed == SaveStep::none ? 0 : 10 + static_cast<int>(r.failed);
    });
    chmod(dir.path().c_str(), 0755);
    if (rc == 90) GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dir.read("b.741"), "new");
}

// The quit watchdog ends a program stuck in a step of a save, from its handler, with the
// emergency copy: written only while the new file is not in place, and never with the save's
// unfinished file left behind.
namespace {
SaveStep stuck_in = SaveStep::none;

// The watchdog's handler, in the step that is stuck: the copy, then the end.
[[noreturn]] void watchdog_fires() {
    emergency_save();
    _exit(1);
}
int s_fsync(int fd) {
    if (stuck_in == SaveStep::flush) watchdog_fires();
    return sys().fsync(fd);
}
int s_rename(const char* a, const char* b) {
    int r = sys().rename(a, b);
    if (stuck_in == SaveStep::rename) watchdog_fires();  // right after it, before the save goes on
    return r;
}
int s_fsync_dir(const char* d) {
    if (stuck_in == SaveStep::dir_flush) watchdog_fires();
    return sys().fsync_dir(d);
}
const platform::FileOps STUCK = {sys().open, sys().write, s_fsync,     sys().close,
                                 s_rename,   s_fsync_dir, sys().unlink};
}  // namespace

TEST_F(SaveFaults, TheWatchdogInASaveCopiesOnlyWhatIsNotInPlace) {
    struct Case {
        const char* what;
        SaveStep step;
        bool copy;  // the new file is not in place yet: the copy keeps the changes
    } cases[] = {
        {"the file's flush", SaveStep::flush, true},
        {"just after the rename", SaveStep::rename, false},
        {"the directory's flush", SaveStep::dir_flush, false},
    };
    std::string old = file_with_channel(440'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("ch.741", old);
        std::remove((dir / "ch.741.save").c_str());
        start_tables();
        set_channel(435'000'000);
        std::string fresh = file_of_tables();
        set_editname(dir / "ch.741");
        int rc = in_child([&] {
            stuck_in = c.step;
            platform::file_ops() = STUCK;
            type(key::ENTER);  // the offered name
            type_text("y");    // overwrite
            disk_save();
            return 2;
        });
        EXPECT_EQ(rc, 1) << "ended by the watchdog";
        EXPECT_EQ(dir.read("ch.741"), c.copy ? old : fresh);
        EXPECT_EQ(dir.exists("ch.741.save"), c.copy);
        if (c.copy) {
            EXPECT_EQ(dir.read("ch.741.save"), fresh);
        }
        EXPECT_FALSE(temp_left());
    }
}

using EmergencySave = DataFileTest;

TEST_F(EmergencySave, UnsavedChangesGoBesideTheFileNeverOverIt) {
    emergency_save();  // nothing changed: nothing written
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    dir.write("ch.741", "old");
    set_editname(dir / "ch.741");
    set_channel(435'000'000);
    emergency_save();
    std::string first = dir.read("ch.741.save");
    EXPECT_EQ(first, file_of_tables());
    set_channel(436'000'000);
    emergency_save();
    emergency_save();
    EXPECT_EQ(dir.read("ch.741.save"), first);
    EXPECT_EQ(dir.read("ch.741.save.1"), file_of_tables());
    EXPECT_TRUE(dir.exists("ch.741.save.2"));
    EXPECT_EQ(dir.read("ch.741"), "old");

    // A valid data file: it loads.
    start_tables();
    set_editname(dir / "ch.741.save.1");
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 436'000'000);
}

// A name as long as the system takes one: the copy's name gives way before the extension.
TEST_F(EmergencySave, NameAsLongAsTheSystemTakesStillGetsItsCopy) {
    const std::string stem(251, 'y');
    dir.write(stem + ".741", "old");
    set_editname(dir / (stem + ".741"));
    set_channel(435'000'000);
    emergency_save();
    emergency_save();
    EXPECT_EQ(dir.read(stem.substr(0, 246) + ".741.save"), file_of_tables());
    EXPECT_EQ(dir.read(stem.substr(0, 244) + ".741.save.1"), file_of_tables());
    EXPECT_EQ(dir.read(stem + ".741"), "old");
}

TEST_F(EmergencySave, NameWithoutDirectoryIsInTheStartDirectory) {
    std::snprintf(START_CD, sizeof START_CD, "%s", dir.path().c_str());
    dir.mkdir("elsewhere");
    ASSERT_EQ(chdir("elsewhere"), 0);  // the file selector moved on
    set_editname("noname.741");
    set_channel(435'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("noname.741.save"), file_of_tables());
}

// The data file's directory was removed since (or is read-only, or full): the changes go to
// the start directory under the file's name.
TEST_F(EmergencySave, DirectoryThatCannotTakeItLeavesTheCopyInTheStartDirectory) {
    dir.mkdir("start");
    std::snprintf(START_CD, sizeof START_CD, "%s", (dir / "start").c_str());
    set_editname(dir / "gone/ch.741");
    set_channel(435'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("start/ch.741.save"), file_of_tables());
    EXPECT_FALSE(dir.exists("gone"));
}

TEST_F(DataFileTest, FileNamedOnTheCommandLineIsLoadedAtStartUp) {
    dir.write("ch.741", file_with_channel(435'000'000));
    char prog[] = "qt74x", file[] = "ch.741";
    char* argv[] = {prog, file, nullptr};
    start_editor(2, argv);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
    EXPECT_EQ(std::string(EDITNAME), dir / "ch.741");
    EXPECT_EQ(check_chg_buff(), 0);
    EXPECT_NE(row(3).find("File:"), std::string::npos) << dump();
}
