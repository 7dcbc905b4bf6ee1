// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A scratch tree with stand-in editors that write down how they were started.
class EditorRun : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/modelsel_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        const char* path = std::getenv("PATH");
        old_path = path ? path : "";
        old_cwd = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(old_cwd);
        setenv("PATH", old_path.c_str(), 1);
        unsetenv("QTEDIT_COM1");
        fs::remove_all(root);
    }

    // An executable `name` in `dir` that appends "<tag> <argument count> <QTEDIT_COM1>" to the
    // log and exits with `status`.
    void editor(const fs::path& dir, const char* name, const char* tag, int status = 0) {
        fs::create_directories(dir);
        fs::path p = dir / name;
        std::ofstream(p) << "#!/bin/sh\necho \"" << tag << " $# $QTEDIT_COM1\" >> '"
                         << log().string() << "'\nexit " << status << "\n";
        chmod(p.c_str(), 0755);
    }
    fs::path log() const { return root / "log"; }
    std::string logged() const {
        std::ifstream in(log());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root;
    std::string old_path;
    fs::path old_cwd;
};

TEST_F(EditorRun, TheEditorBesideTheLauncherComesBeforeThePath) {
    editor(root / "bin", "qt34x", "beside");
    editor(root / "path", "qt34x", "path");
    setenv("PATH", (root / "path").c_str(), 1);
    const std::string dir = (root / "bin").string() + "/";
    EXPECT_EQ(editor_program("qt34x", dir), dir + "qt34x");
    EXPECT_EQ(shell_run(editor_program("qt34x", dir)), 0);
    EXPECT_EQ(logged(), "beside 0 \n");
}

TEST_F(EditorRun, WithoutOneBesideTheShellFindsItOnThePath) {
    editor(root / "path", "qt74x", "path", 3);
    fs::create_directories(root / "bin");
    // Something of that name that cannot run does not count as beside.
    std::ofstream(root / "bin" / "qt74x") << "not a program\n";
    fs::create_directories(root / "bin" / "qt34x");
    setenv("PATH", (root / "path").c_str(), 1);
    setenv("QTEDIT_COM1", "/dev/ttyUSB0", 1);
    EXPECT_EQ(editor_program("qt74x", (root / "bin").string()), "qt74x");
    EXPECT_EQ(editor_program("qt34x", (root / "bin").string()), "qt34x");
    EXPECT_EQ(editor_program("qt74x", ""), "qt74x");
    // The editor gets the environment and no arguments; its status comes back.
    EXPECT_EQ(shell_run("qt74x"), 3);
    EXPECT_EQ(logged(), "path 0 /dev/ttyUSB0\n");
}

TEST_F(EditorRun, TheLaunchersDirectoryCannotReachTheShellAsCommands) {
    // A directory name full of shell syntax: it must only ever be a path.
    const fs::path odd = root / "a b;touch pwned;$(touch pwned2)`touch pwned3`'\"";
    editor(odd, "qt34x", "odd");
    fs::current_path(root);  // where the injected commands would leave their marks
    EXPECT_EQ(shell_run(editor_program("qt34x", odd.string())), 0);
    EXPECT_EQ(logged(), "odd 0 \n");
    EXPECT_FALSE(fs::exists(root / "pwned"));
    EXPECT_FALSE(fs::exists(root / "pwned2"));
    EXPECT_FALSE(fs::exists(root / "pwned3"));
}

TEST_F(EditorRun, AMissingEditorIsTheShellsMessageNotAFailureOfTheLauncher) {
    setenv("PATH", (root / "nowhere").c_str(), 1);
    EXPECT_EQ(shell_run("qt34x"), 127);
}

TEST(LauncherDir, IsTheDirectoryOfTheRunningProgram) {
    const std::string dir = launcher_dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "unit_tests"));
}

}  // namespace
