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
    char name[10];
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
    EXPECT_STREQ(name, "aX");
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
