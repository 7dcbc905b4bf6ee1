// SPDX-License-Identifier: GPL-3.0-or-later
// File names beyond ASCII: the editor shows and takes them in CP437, the disk holds them in
// UTF-8; a name on disk with no CP437 form is not listed.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data_file_fixture.h"
#include "platform/files.h"

namespace {

// "Ölwerk" and "Müller.741" as the screen holds them (Ö = 0x99, ü = 0x81).
const std::string OELWERK = "\x99lwerk";
const std::string MUELLER = "M\x81ller.741";

class FileNames : public DataFileTest {
protected:
    std::string list_row(int j) { return row(8 + j, 11, 26); }
};

TEST_F(FileNames, Utf8NamesAreListedInCp437AndLoad) {
    dir.mkdir("Ölwerk");
    dir.write("Ölwerk/Müller.741", file_with_channel(435'000'000));
    dir.write("Ölwerk/J\x94rg.741", file_with_channel(436'000'000));       // not UTF-8
    dir.write("Ölwerk/\xE2\x98\xBA.741", file_with_channel(437'000'000));  // no CP437 cell
    ASSERT_EQ(chdir("Ölwerk"), 0);
    set_editname("noname.741");

    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, dir.path() + "/" + OELWERK + "/*.741 ");
    EXPECT_EQ(list_row(0), " <..        >   ");
    EXPECT_EQ(list_row(1), " " + MUELLER + "     ");
    EXPECT_EQ(list_row(2), std::string(16, ' '));  // the other two are left out

    type(key::DOWN);
    type(key::ENTER);
    EXPECT_EQ(disk_load(0), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
    EXPECT_EQ(std::string(EDITNAME), dir.path() + "/" + OELWERK + "/" + MUELLER);

    // Loaded again by that name, as the next load offers it.
    start_tables();
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
}

TEST_F(FileNames, TypedCp437NameIsSavedInUtf8) {
    set_channel(435'000'000);
    set_editname(dir / "new.741");
    type(key::TAB);            // from the path line to the list
    type_text("J\x94rg.741");  // typed "Jörg.741": the key decoder gives CP437 0x94
    type(key::ENTER);
    disk_save();
    EXPECT_EQ(dir.read("Jörg.741"), file_of_tables());
    EXPECT_FALSE(dir.exists("J\x94rg.741"));
    EXPECT_EQ(std::string(EDITNAME), dir / "J\x94rg.741");
}

TEST_F(FileNames, DirectoriesMadeAndDeletedByCp437Name) {
    type_text("D\x84t");  // "Dät"
    type(key::ENTER);
    make_dir();
    EXPECT_TRUE(dir.exists("Dät"));
    type_text("y");
    remove_file(ATT_DIRECTORY, "D\x84t");
    EXPECT_FALSE(dir.exists("Dät"));

    dir.write("Müller.741", "x");
    type_text("y");
    remove_file(0, MUELLER.c_str());
    EXPECT_FALSE(dir.exists("Müller.741"));
}

TEST_F(FileNames, CurrentDirectoryWithoutACp437Form) {
    dir.mkdir("bad\xFF");
    ASSERT_EQ(chdir("bad\xFF"), 0);
    std::string cd = "left over";
    EXPECT_EQ(platform::current_directory(cd), EILSEQ);
    EXPECT_EQ(cd, "");
}

TEST_F(FileNames, CommandLineNameIsTakenInCp437) {
    dir.write("Müller.741", file_with_channel(435'000'000));
    char prog[] = "qt74x", file[] = "Müller.741";
    char* argv[] = {prog, file, nullptr};
    start_editor(2, argv);
    EXPECT_EQ(std::string(EDITNAME), dir / MUELLER);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
    EXPECT_EQ(check_chg_buff(), 0);
    EXPECT_NE(row(3).find(MUELLER), std::string::npos) << dump();
}

TEST_F(FileNames, CommandLineNameWithoutACp437FormIsAFileThatCannotBeUsed) {
    // "Jörg.741" in Latin-1 (not UTF-8), and a smiley the code page lacks: each is reported as a
    // file that cannot be opened; the dialog then offers the pattern of the extension, and
    // cancelled, the editor goes on with empty tables and the default name.
    dir.write("a.741", file_with_channel(435'000'000));
    for (std::string file : {std::string("J\x94rg.741"), std::string("\xE2\x98\xBA.741")}) {
        char prog[] = "qt74x";
        char* argv[] = {prog, file.data(), nullptr};
        run_until_wait([&] { start_editor(2, argv); });
        EXPECT_TRUE(screen_has("File not found. Appoint an appropriate file.")) << dump();

        type(key::SPACE);  // the title screen
        type(key::ENTER);
        run_until_wait([&] { start_editor(2, argv); });
        EXPECT_ROW(19, 26, dir.path() + "/*.741 ");
        EXPECT_EQ(list_row(1), " a.741          ");

        type(key::SPACE);
        type(key::ENTER);
        type(key::ESC);
        start_editor(2, argv);
        EXPECT_EQ(EDITNAME, "noname.741");
        EXPECT_EQ(CHDATA[0].rxfq, FQ3RANL);  // the empty tables
        EXPECT_NE(row(3).find("File:noname.741 "), std::string::npos) << dump();
    }
}

// The start directory is the system's (UTF-8), EDITNAME is CP437: put together in one form.
TEST_F(FileNames, EmergencyCopyBesideACp437NameInAUtf8StartDirectory) {
    dir.mkdir("Ölwerk");
    std::snprintf(START_CD, sizeof START_CD, "%s", (dir / "Ölwerk").c_str());
    set_editname(MUELLER);
    set_channel(435'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("Ölwerk/Müller.741.save"), file_of_tables());

    // Its own directory gone: the start directory, under the same name.
    set_editname(dir.path() + "/gone/" + MUELLER);
    set_channel(436'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("Ölwerk/Müller.741.save.1"), file_of_tables());
}

}  // namespace
