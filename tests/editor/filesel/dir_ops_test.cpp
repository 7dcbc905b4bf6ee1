// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "filesel_fixture.h"

using DirOps = FileselTest;

TEST_F(DirOps, MakeDirectoryDialog) {
    con::screen().cells[12][30].ch = 'Z';  // under the box, to come back
    run_until_wait([&] { make_dir(); });
    EXPECT_ROW(12, 23, "Path " + (dir.path() + "/") + std::string(33 - dir.path().size() - 1, ' '));
    EXPECT_ROW(14, 22, " Dir Name " + std::string(27, ' '));
    EXPECT_EQ(con::cell_at(21, 13).ch, 0xC3);  // the separator
    EXPECT_ROW(25, 1, " F1/Help Info        F2/                 F3/                 F4/Cancel");
    EXPECT_EQ(con::wherex(), 33);

    con::screen() = {};
    con::screen().cells[12][30].ch = 'Z';
    type_text("NewDir");  // the name keeps its case
    type(key::ENTER);
    make_dir();
    EXPECT_TRUE(dir.exists("NewDir"));
    EXPECT_EQ(con::cell_at(31, 13).ch, 'Z');
}

TEST_F(DirOps, NameEditorRefusesSeparatorsAndLength) {
    type_text("a/b\\c:d.efghijk");
    type(key::ENTER);
    make_dir();
    EXPECT_TRUE(dir.exists("abcd.efg"));
}

TEST_F(DirOps, NameEditorKeys) {
    std::string name;
    type_text("abcd");
    type(key::LEFT);
    type(key::LEFT);
    type(key::BACKSPACE);  // acd, the cursor on "c"
    type(key::INS);
    type_text("X");   // overwrite: aXd, the cursor on "d"
    type(key::HOME);  // ignored
    type(key::DEL);   // aX
    type(key::DEL);   // at the end: nothing
    type(key::ENTER);
    EXPECT_EQ(edit_dir_name("make_dir", name, " Dir Name"), 0);
    EXPECT_EQ(name, "aX");
    type_text("abc");
    type(key::F4);
    EXPECT_EQ(edit_dir_name("make_dir", name, " Dir Name"), 1);
}

TEST_F(DirOps, EmptyNameMakesNothingAndSaysNothing) {
    type(key::ENTER);  // a message box would wait for another key
    make_dir();
    EXPECT_TRUE(term.script_done());
}

TEST_F(DirOps, MakeDirectoryFailure) {
    dir.mkdir("taken");
    type_text("taken");
    type(key::ENTER);
    run_until_wait([&] { make_dir(); });
    EXPECT_TRUE(screen_has("The appointed directory cannot be made.")) << dump();
}

TEST_F(DirOps, LongCurrentDirectoryIsShortened) {
    dir.mkdir("operations-north/radio-programming/backups");
    ASSERT_EQ(chdir("operations-north/radio-programming/backups"), 0);
    dsp_cd_path();
    EXPECT_ROW(12, 23, "Path   /...radio-programming/backups/" + std::string(0, ' '));
}

TEST_F(DirOps, DeleteFileQuestionAndAnswers) {
    dir.write("noname.741", "x");
    run_until_wait([&] { remove_file(0, "noname.741"); });
    EXPECT_TRUE(screen_has("noname.741    Deleting file. OK?")) << dump();

    type_text("n");
    remove_file(0, "noname.741");
    EXPECT_TRUE(dir.exists("noname.741"));
    type_text("y");
    remove_file(0, "noname.741");
    EXPECT_FALSE(dir.exists("noname.741"));

    type_text("y");  // gone already: deleting fails
    run_until_wait([&] { remove_file(0, "noname.741"); });
    EXPECT_TRUE(screen_has("Write protect on file or disk.")) << dump();
}

TEST_F(DirOps, DeleteDirectory) {
    dir.mkdir("empty");
    dir.mkdir("full/inner");
    run_until_wait([&] { remove_file(ATT_DIRECTORY, "empty"); });
    EXPECT_TRUE(screen_has("<empty   > Deleting directory. OK?")) << dump();
    type_text("y");
    remove_file(ATT_DIRECTORY, "empty");
    EXPECT_FALSE(dir.exists("empty"));

    type_text("y");
    run_until_wait([&] { remove_file(ATT_DIRECTORY, "full"); });
    EXPECT_TRUE(screen_has("The directory cannot be deleted.")) << dump();
    EXPECT_TRUE(dir.exists("full/inner"));
}

TEST_F(DirOps, ReadOnlyFileIsNotDeleted) {
    // The directory lets everyone delete in it; the file itself is read-only (shown "r"), so it
    // stays, as a save would not write over it either. Root may write any file: the deletion
    // is then tried as an ordinary user.
    dir.write("ro.741", "x");
    chmod((dir / "ro.741").c_str(), 0444);
    chmod(dir.path().c_str(), 0777);
    bool root = geteuid() == 0;
    pid_t pid = fork();
    if (pid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        type_text("y");
        run_until_wait([&] { remove_file(0, "ro.741"); });
        bool refused = screen_has("Write protect on file or disk.");
        _exit(refused && dir.exists("ro.741") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 90)
        GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(dir.exists("ro.741"));
}

TEST_F(DirOps, F3OnAnEntryShownReadOnlyIsRefusedBeforeTheQuestion) {
    // However the file is on the disk: the list says "r", so it is refused at once.
    dir.write("ro.741", "x");
    FileList files;
    files.dir = dir.path();
    files.entries = {fnames{"ro.741", ATT_READONLY, 0, 0, 1, true}};
    std::string path = dir / "*.741";
    type(key::F3);
    run_until_wait([&] { dsp_select(" Load CH Data", path, files, 1, 0, ""); });
    EXPECT_TRUE(screen_has("Write protect on file or disk.")) << dump();
    EXPECT_FALSE(screen_has("Deleting file. OK?")) << dump();
    type(key::F3);
    type(key::ENTER);  // OK: the list is read again
    EXPECT_EQ(dsp_select(" Load CH Data", path, files, 1, 0, ""), 1);
    EXPECT_TRUE(dir.exists("ro.741"));
}

TEST_F(DirOps, DeleteQuestionNamesALongFileWhole) {
    // 200 characters and more: the box wraps the name over its lines instead of cutting it.
    std::string name = std::string(100, 'a') + std::string(100, 'b') + ".741";
    dir.write(name, "x");
    run_until_wait([&] { remove_file(0, name); });
    std::string text;
    for (int y = 11; y <= 14; ++y) text += row(y, 7, 74);  // the box's four lines of text
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), name + "  Deleting file. OK?")
        << dump();
    type_text("y");
    remove_file(0, name);
    EXPECT_FALSE(dir.exists(name));
}
