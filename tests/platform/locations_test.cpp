// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace {

// The result is everything up to and including the last slash, so a file name can be appended to
// it directly. A bare name gives an empty string, which keeps that true.
TEST(DirectoryPart, EndsInASlashOrIsEmpty) {
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {
        {"/usr/bin/qt74x", "/usr/bin/"},
        {"/qt74x", "/"},
        {"build/qt74x", "build/"},
        {"qt74x", ""},
        {"", ""},
        {"/opt/q/bin/", "/opt/q/bin/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::directory_part(c.path), c.dir) << c.path;
}

// Differs from directory_part where dropping the slash would leave nothing to name: the root stays
// "/", and a bare name gives ".".
TEST(DirectoryOf, IsTheDirectoryWithoutItsSlash) {
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {
        {"/usr/bin/qt74x", "/usr/bin"},
        {"/qt74x", "/"},
        {"build/qt74x", "build"},
        {"qt74x", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::directory_of(c.path), c.dir) << c.path;
}

// The data directory of a program installed anywhere is the one its install put beside it.
TEST(DataDirectory, IsFoundFromTheProgramsDirectory) {
    EXPECT_EQ(platform::data_directory_beside("/opt/qtedit/bin/"), "/opt/qtedit/share/qtedit");
    EXPECT_EQ(platform::data_directory_beside("/opt/qtedit/bin"), "/opt/qtedit/share/qtedit");
    // The x/.. cancels out first, and then the last directory, bin, gives way to share/qtedit.
    EXPECT_EQ(platform::data_directory_beside("/home/ann/opt/x/../q/bin/"),
              "/home/ann/opt/q/share/qtedit");
    // An unknown program directory gives no answer, rather than a path relative to wherever the
    // program was started.
    EXPECT_EQ(platform::data_directory_beside(""), "");
    EXPECT_FALSE(platform::configured_data_directory().empty());
    EXPECT_EQ(platform::configured_data_directory()[0], '/');
}

// PATH belongs to the whole process, so each test puts back what it found, including the case that
// it was not set at all, which differs from being empty.
class SearchPath : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* p = std::getenv("PATH")) old_path = p;
    }
    void TearDown() override {
        if (old_path)
            setenv("PATH", old_path->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // Sets the mode with chmod after writing, because the mode a file is created with is cut down
    // by the umask. A subdirectory in the name must already exist.
    void file(const std::string& name, mode_t mode) {
        std::ofstream(dir / name) << "#!/bin/sh\n";
        chmod((dir / name).c_str(), mode);
    }
    std::optional<std::string> old_path;
    TempDir dir;  // current while the test runs
};

TEST_F(SearchPath, FindsTheFirstRunnableFileAsTheShellWould) {
    dir.mkdir("a");
    dir.mkdir("b");
    dir.mkdir("b/tool");   // a directory of that name does not count
    file("a/tool", 0644);  // nor a file that cannot be run
    file("c", 0755);
    file("tool", 0755);
    // Searched in the order a, b, then the scratch directory itself. The first two each hold a
    // "tool" that must be passed over, so only the third can match.
    setenv("PATH", (dir / "a:" + dir.path() + "/b:" + dir.path()).c_str(), 1);
    EXPECT_EQ(platform::find_in_path("tool"), dir / "tool");
    file("b/other", 0755);
    EXPECT_EQ(platform::find_in_path("other"), dir / "b/other");
    EXPECT_EQ(platform::find_in_path("missing"), "");
    EXPECT_EQ(platform::find_in_path(""), "");
    EXPECT_EQ(platform::find_in_path("b/other"), "");  // a path is not looked up

    setenv("PATH", (dir / "a::").c_str(), 1);  // an empty entry is the current directory
    // The search still passes a/tool by, as it has no execute permission, and reaches the empty
    // entry.
    EXPECT_EQ(platform::find_in_path("tool"), "./tool");
    unsetenv("PATH");
    // Without PATH the search falls back to default directories.
    std::string sh = platform::find_in_path("sh");  // in /usr/bin first, then /bin
    EXPECT_TRUE(sh == "/usr/bin/sh" || sh == "/bin/sh") << sh;
}

TEST_F(SearchPath, RunnableAndRegularFiles) {
    file("run", 0755);
    file("read", 0644);
    std::filesystem::create_symlink(dir / "run", dir / "link");
    EXPECT_TRUE(platform::is_runnable_file(dir / "run"));
    // A link is judged by the file it leads to.
    EXPECT_TRUE(platform::is_runnable_file(dir / "link"));
    EXPECT_FALSE(platform::is_runnable_file(dir / "read"));
    EXPECT_TRUE(platform::is_regular_file(dir / "read"));
    EXPECT_FALSE(platform::is_regular_file(dir.path()));
    // Directories normally carry execute permission too, so that bit alone must not be enough.
    EXPECT_FALSE(platform::is_runnable_file(dir.path()));
    EXPECT_FALSE(platform::is_regular_file(dir / "missing"));
    EXPECT_FALSE(platform::is_regular_file(""));
}

TEST(OwnDirectory, IsTheRunningExecutablesAbsolute) {
    std::string exe = platform::own_executable("ignored");
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe[0], '/');
    EXPECT_EQ(std::filesystem::path(exe).filename(), "unit_tests");
    EXPECT_EQ(platform::own_directory(nullptr), platform::directory_part(exe));
}

TEST(WorkingDirectory, IsWhereAChangeLeftIt) {
    TempDir dir;
    dir.mkdir("sub");
    // Links in the scratch path are resolved first, because the system reports the current
    // directory in its resolved form.
    const std::string sub = std::filesystem::canonical(dir / "sub");
    EXPECT_EQ(platform::set_working_directory(dir / "sub"), 0);
    EXPECT_EQ(platform::working_directory(), sub);
    // A failed change returns the errno value and leaves the current directory as it was.
    EXPECT_EQ(platform::set_working_directory(dir / "missing"), ENOENT);
    EXPECT_EQ(platform::working_directory(), sub);
    std::filesystem::remove(sub);  // gone while current: there is no name for it
    EXPECT_EQ(platform::working_directory(), "");
}

}  // namespace
