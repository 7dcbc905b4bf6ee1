// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "filesel_fixture.h"

class FileSelect : public FileselTest {
protected:
    std::string name;
    void set_name(const std::string& s) { name = s; }
    int16_t run(int16_t mode) { return file_select(" Load CH Data", name, mode); }
    static std::string cwd() {
        char b[4096];
        return getcwd(b, sizeof b) ? b : "";
    }
    // The list row of entry j (0..9), trimmed to the name field.
    static std::string list_row(int j) { return row(8 + j, 11, 26); }
};

TEST_F(FileSelect, SavingOffersTheNameInItsDirectory) {
    dir.mkdir("data");
    dir.write("data/a.741", "x");
    dir.write("data/b.740", "x");
    set_name(dir / "data/NoName.741");
    run_until_wait([&] { run(1); });
    // The .741 files of the directory, and the path line with the name and the cursor at its end.
    EXPECT_EQ(list_row(0), " <..        >   ");
    EXPECT_EQ(list_row(1), " a.741          ");
    EXPECT_EQ(list_row(2), std::string(16, ' '));
    std::string offered = dir / "data/NoName.741";
    EXPECT_ROW(19, 26, offered);
    EXPECT_EQ(con::wherex(), 26 + int(offered.size()));
    EXPECT_ROW(19, 11, " Load CH Data ");
    EXPECT_ROW(25, 1, " F1/Help Info        F2/                 F3/                 F4/Cancel");

    type(key::ENTER);
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(name, offered);
    EXPECT_EQ(cwd(), dir / "data");
}

TEST_F(FileSelect, ChoosingFromTheList) {
    dir.write("b.741", "x");
    dir.write("a.741", "x");
    dir.write("c.740", "x");
    set_name("*.741");
    run_until_wait([&] { run(0); });
    EXPECT_ROW(19, 26, dir.path() + "/*.741");
    EXPECT_ROW(25, 1, " F1/Help Info        F2/Make Directory   F3/Delete File      F4/Cancel");
    EXPECT_EQ(attr(11, 8), 0x07);  // the cursor on ".."
    EXPECT_EQ(attr(11, 9), 0x70);

    type(key::DOWN);
    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "b.741");
}

TEST_F(FileSelect, ParentDirectoryKeepsTheMask) {
    dir.mkdir("sub");
    dir.write("top.741", "x");
    dir.write("top.740", "x");
    ASSERT_EQ(chdir("sub"), 0);
    set_name("*.741");
    type(key::ENTER);  // ".." is the only entry
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), dir.path());
    EXPECT_ROW(19, 26, dir.path() + "/*.741");
    EXPECT_EQ(list_row(2), " top.741        ");
    EXPECT_EQ(list_row(3), std::string(16, ' '));
    type(key::ESC);
    EXPECT_EQ(run(0), 1);
}

TEST_F(FileSelect, TypedPaths) {
    dir.mkdir("sub");
    dir.write("sub/in.741", "x");
    set_name("*.741");
    // With its trailing "/" a directory is listed ...
    type_text("sub/");
    type(key::ENTER);
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), dir / "sub");
    EXPECT_EQ(list_row(1), " in.741         ");

    // ... without it, it is taken as a file name; a relative name is made full.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    type_text("sub");
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "sub");
}

TEST_F(FileSelect, ListedNameEndingInADotIsChosenWhole) {
    // On this system "notes." and "notes" are two files: the one chosen is the one returned.
    dir.write("notes.", "x");
    dir.write("notes", "x");
    set_name("*.*");
    type(key::DOWN);  // "notes", then "notes."
    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "notes.");
}

TEST_F(FileSelect, TabSwitchesBetweenListAndPathLine) {
    dir.write("a.741", "x");
    set_name("*.741");
    type(key::TAB);  // to the path line
    type(key::TAB);  // back to the list
    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "a.741");
}

TEST_F(FileSelect, EmptyListShowsTheMessage) {
    // Every directory here lists "..", so an empty list is met only where nothing can be
    // listed; the dialog is shown what the driver gives it then.
    FileList files;
    EXPECT_EQ(search_file(dir / "missing/*.741", files), 0);
    EXPECT_TRUE(files.entries.empty());

    files.entries = {fnames{NO_MATCH_TEXT, 0, 0, 0, -1}};
    std::string path = "/data/*.741";
    run_until_wait([&] {
        type(key::DOWN);  // nothing to move to
        type(key::END);
        type(key::F3);  // nothing to delete
        dsp_select(" Load CH Data", path, files, 0, 0, "");
    });
    EXPECT_EQ(row(8, 11, 43), " < No file matching wild-card. > ");
    EXPECT_EQ(attr(11, 8), 0x07);  // highlighted while the dialog waits

    type(key::ENTER);  // with no entries: the path line, cursor at its end
    run_until_wait([&] { dsp_select(" Load CH Data", path, files, 0, 0, ""); });
    EXPECT_ROW(25, 1, " F1/Help Info        F2/                 F3/      ");
    EXPECT_EQ(con::wherex(), 26 + 11);
}

TEST_F(FileSelect, UnreadableDirectory) {
    dir.mkdir("gone");
    ASSERT_EQ(chdir("gone"), 0);
    ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);
    set_name("*.741");
    run_until_wait([&] { run(0); });
    EXPECT_EQ(row(8, 11, 51), " < The appointed drive cannot be read. > ");
    EXPECT_EQ(attr(11, 8), 0x07);
    // The path keeps the directory it names, here the current one: nothing typed next can
    // land anywhere else.
    EXPECT_ROW(19, 26, "*.741 ");

    type_text(dir.path() + "/");  // another path typed
    type(key::ENTER);
    run_until_wait([&] { run(0); });
    EXPECT_EQ(cwd(), dir.path());
    EXPECT_EQ(list_row(0), " <..        >   ");
}

TEST_F(FileSelect, MovesAndPages) {
    for (int i = 0; i < 25; ++i) dir.write("f" + std::to_string(10 + i) + ".741", "");
    // 26 entries with "..": f10 is entry 1, f34 entry 25.
    set_name("*.741");
    type(key::END);
    run_until_wait([&] { run(0); });
    EXPECT_EQ(list_row(9), " f34.741        ");
    EXPECT_EQ(attr(11, 17), 0x07);
    EXPECT_EQ(list_row(0), " f25.741        ");  // top = 26 - 10

    type(key::END);
    type(key::PGUP);  // top 6, the cursor row stays
    type(key::UP);    // within the rows: no scroll
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "f23.741");

    set_name("*.741");
    type(key::PGDN);  // top 10
    type(key::PGDN);  // top 16, not beyond 26 - 10
    type(key::HOME);
    type(key::DOWN);
    for (int i = 0; i < 10; ++i) type(key::DOWN);  // the last row scrolls the list
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "f20.741");
}

TEST_F(FileSelect, KeysTypedAheadAreDroppedWhenTheRowsAreDrawnAgain) {
    for (int i = 0; i < 25; ++i) dir.write("f" + std::to_string(10 + i) + ".741", "");
    set_name("*.741");
    for (int i = 0; i < 9; ++i) type(key::DOWN);  // to the last row: no scroll, nothing dropped
    type_ahead({{key::DOWN, false}, {key::DOWN, false}, {key::DOWN, false}});  // one scroll
    type_ahead({{key::PGDN, false}, {key::DOWN, false}});
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(std::string(name), dir / "f29.741");  // entry 10, then 20
}

TEST_F(FileSelect, MakeAndDeleteFromTheList) {
    dir.write("a.741", "x");
    set_name("*.741");
    type(key::F2);
    type_text("NEW");
    type(key::ENTER);
    // the list again: "..", "NEW", "a.741"
    type(key::DOWN);
    type(key::DOWN);
    type(key::F3);
    type_text("y");
    run_until_wait([&] { run(0); });
    EXPECT_TRUE(dir.exists("NEW"));
    EXPECT_FALSE(dir.exists("a.741"));
    EXPECT_EQ(list_row(1), " <NEW       >   ");
    EXPECT_EQ(list_row(2), std::string(16, ' '));
}

TEST_F(FileSelect, LongPathIsShortenedOnTheLine) {
    std::string deep = "operations-north/radio-programming/backups";
    dir.mkdir(deep);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    set_name("*.741");
    run_until_wait([&] { run(0); });
    EXPECT_ROW(19, 26, "  /...radio-programming/backups/*.741");
}

TEST_F(FileSelect, CutNameIsShownWholeOnThePathLineUnderTheCursor) {
    std::string data_file(1694, 'x');
    dir.write("longname_number_one.741", data_file);
    dir.write("longname_number_two.741", data_file);
    dir.write("short.741", data_file);
    set_name("*.741");
    type(key::DOWN);
    run_until_wait([&] { run(0); });
    // Two names that differ only at their end: both rows keep the end.
    EXPECT_EQ(row(9, 11, 36), " longname_~er_one.741 1694");
    EXPECT_EQ(row(10, 11, 36), " longname_~er_two.741 1694");
    EXPECT_ROW(19, 26, dir / "longname_number_one.741");

    type(key::DOWN);
    type(key::DOWN);
    run_until_wait([&] { run(0); });
    EXPECT_ROW(19, 26, dir / "longname_number_two.741");

    type(key::DOWN);
    type(key::DOWN);
    type(key::DOWN);  // on short.741, which its row shows whole: the path again
    run_until_wait([&] { run(0); });
    EXPECT_ROW(19, 26, dir / "*.741 ");

    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(name, dir / "longname_number_one.741");
}

TEST_F(FileSelect, HundredThousandEntriesAllReachableInOrder) {
    char name_of[32];
    auto file = [&](int i) {
        std::snprintf(name_of, sizeof name_of, "f%06d.741", i);
        return std::string(name_of);
    };
    for (int i = 0; i < 100'000; ++i) {
        int fd = open(file(i).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << file(i);
        close(fd);
    }
    set_name("*.741");
    type(key::END);  // "..", then the files: f099999 is entry 100000
    run_until_wait([&] { run(0); });
    for (int j = 0; j < 10; ++j) EXPECT_EQ(list_row(j), " " + file(99'990 + j) + "    ") << j;
    EXPECT_EQ(attr(11, 17), 0x07);

    for (int i = 0; i < 5000; ++i) type(key::PGDN);  // top 50000: f049999 on the first row
    type(key::DOWN);
    type(key::DOWN);
    type(key::DOWN);
    run_until_wait([&] { run(0); });
    for (int j = 0; j < 10; ++j) EXPECT_EQ(list_row(j), " " + file(49'999 + j) + "    ") << j;

    for (int i = 0; i < 5000; ++i) type(key::PGDN);
    type(key::DOWN);
    type(key::DOWN);
    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(name, dir / file(50'002));
}
