// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <filesystem>

#include "data_file_fixture.h"

using DiskLoad = DataFileTest;
using DiskSave = DataFileTest;

TEST(DataFileBytes, IdentityImageAndComplementOfTheSum) {
    uint8_t image[CLONE_SIZE] = {}, file[DATA_FILE_SIZE], back[CLONE_SIZE];
    image[0] = 0x10;
    image[CLONE_SIZE - 1] = 0xF5;
    build_data_file(image, file);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file), 5), "RI618");
    EXPECT_EQ(file[5], 0x10);
    EXPECT_EQ(file[DATA_FILE_SIZE - 2], 0xF5);
    EXPECT_EQ(file[DATA_FILE_SIZE - 1], static_cast<uint8_t>(~(0x10 + 0xF5)));
    EXPECT_EQ(data_file_image(file, DATA_FILE_SIZE, back), 0);
    EXPECT_EQ(std::memcmp(back, image, CLONE_SIZE), 0);
}

TEST_F(DiskLoad, LoadsTheNamedFile) {
    dir.write("ch.741", file_with_channel(435'000'000));
    set_editname("ch.741");  // as named on the command line
    con::screen().cells[9][20].ch = 'Z';
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
    EXPECT_EQ(CHDATA[0].delete_, 0);
    EXPECT_EQ(std::string(EDITNAME), dir / "ch.741");
    EXPECT_EQ(check_chg_buff(), 0);  // the loaded data counts as saved
    EXPECT_EQ(con::cell_at(21, 10).ch, 'Z');
    EXPECT_TRUE(term.script_done());
}

TEST_F(DiskLoad, OffersThePatternOfTheExtension) {
    set_editname("noname.741");
    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, dir.path() + "/*.741 ");
    EXPECT_ROW(19, 11, " Load CH Data ");

    con::screen() = {};
    set_editname("/elsewhere/noname");
    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, dir.path() + "/*. ");
}

TEST_F(DiskLoad, RefusedFilesLeaveEverythingAsItWas) {
    std::string good = file_with_channel(435'000'000);
    std::string bad_sum = good;
    bad_sum.back() = static_cast<char>(bad_sum.back() + 1);
    std::string bad_id = good;
    bad_id[4] = '9';
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"1693 bytes", good.substr(0, 1693)},
        {"1695 bytes", good + '\0'},
        {"another identity", bad_id},
        {"a wrong checksum", bad_sum},
        {"empty", ""},
    };
    set_channel(440'000'000);  // the data on the screen, unsaved
    std::string tables = image_of_tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.741", c.bytes);
        set_editname(dir / "bad.741");
        con::screen() = {};
        run_until_wait([&] { disk_load(1); });
        EXPECT_TRUE(screen_has("Unable to use data in the appointed file.")) << dump();

        // Acknowledged, the dialog comes again with the pattern; cancelled, nothing changed.
        con::screen() = {};
        type(key::ENTER);
        run_until_wait([&] { disk_load(1); });
        EXPECT_ROW(19, 26, dir.path() + "/*.741 ");
        type(key::ENTER);
        type(key::ESC);
        EXPECT_EQ(disk_load(1), 1);
        EXPECT_EQ(image_of_tables(), tables);
        EXPECT_EQ(std::string(EDITNAME), dir / "bad.741");
        EXPECT_EQ(check_chg_buff(), 1);
    }
    // The checksum is tested last: the file's image bytes are in CLONEBUFF all the same.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(CLONEBUFF), CLONE_SIZE), bad_sum.substr(5, 1688));
}

TEST_F(DiskLoad, MissingFile) {
    set_editname(dir / "none.741");
    run_until_wait([&] { disk_load(1); });
    EXPECT_TRUE(screen_has("File not found. Appoint an appropriate file.")) << dump();
    dir.mkdir("adir.741");  // a directory is no file either
    set_editname(dir / "adir.741");
    con::screen() = {};
    run_until_wait([&] { disk_load(1); });
    EXPECT_TRUE(screen_has("File not found. Appoint an appropriate file.")) << dump();
}

TEST_F(DataFileTest, NamesTheSystemRefusesAreAnswered) {
    // A name longer than a directory entry may be, and a path past what the system takes
    // (characters beyond ASCII take two bytes there): each gets the message, never silence.
    // A save writes the new file beside the name and renames it: the rename is where the
    // system refuses the name, and the new file goes again.
    for (std::string name :
         {dir / (std::string(300, 'n') + ".741"), dir / (std::string(2100, '\x81') + ".741")}) {
        con::screen() = {};
        set_editname(name);
        run_until_wait([&] { disk_load(1); });
        EXPECT_TRUE(screen_has("File not found. Appoint an appropriate file.")) << dump();

        con::screen() = {};
        type(key::ENTER);
        run_until_wait([&] { disk_save(); });
        EXPECT_TRUE(screen_has("Error in the file name. Unable to save.")) << dump();
        EXPECT_FALSE(temp_left());
    }
}

TEST_F(DiskLoad, AllZeroImageWithItsChecksumIsTaken) {
    dir.write("zero.741", "RI618" + std::string(1688, '\0') + "\xFF");
    set_editname("zero.741");
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(check_chg_buff(), 0);
    uint8_t zero[CLONE_SIZE] = {};
    EXPECT_EQ(std::memcmp(CLONEBUFF, zero, CLONE_SIZE), 0);
    std::string loaded = image_of_tables();
    start_tables();
    get_clone_buff(zero);
    EXPECT_EQ(image_of_tables(), loaded);
}

TEST_F(DiskLoad, FileOfTheOtherFamily) {
    use_family(VHF_PROFILE);
    start_tables();
    dir.write("vhf.341", file_with_channel(145'500'000));
    use_family(UHF_PROFILE);
    start_tables();
    set_editname("vhf.341");
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].delete_, 0);
    EXPECT_EQ(std::string(EDITNAME), dir / "vhf.341");
}

TEST_F(DiskLoad, UnsavedDataIsAskedFor) {
    dir.write("ch.741", file_with_channel(435'000'000));
    set_editname("ch.741");
    set_channel(440'000'000);
    run_until_wait([&] { disk_load(1); });
    EXPECT_TRUE(screen_has("Data under the current programming not saved. Executing")) << dump();

    type_text("n");
    EXPECT_EQ(disk_load(1), 1);
    EXPECT_EQ(CHDATA[0].rxfq, 440'000'000);
    EXPECT_EQ(EDITNAME, "ch.741");
    type_text("y");
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
}

TEST_F(DiskSave, NewFile) {
    set_channel(435'000'000);
    set_editname(dir / "new.741");
    type(key::ENTER);  // the path line offers the name
    disk_save();
    EXPECT_EQ(dir.read("new.741"), file_of_tables());
    EXPECT_EQ(std::string(EDITNAME), dir / "new.741");
    EXPECT_EQ(check_chg_buff(), 0);
    EXPECT_FALSE(temp_left());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(CLONEBUFF), CLONE_SIZE), image_of_tables());

    // Loaded again into empty tables: the same channel.
    start_tables();
    EXPECT_EQ(disk_load(1), 0);
    EXPECT_EQ(CHDATA[0].rxfq, 435'000'000);
}

TEST_F(DiskSave, OverwriteAskedFirstAndKeepsThePermissions) {
    std::string old = file_with_channel(440'000'000);
    dir.write("ch.741", old);
    chmod((dir / "ch.741").c_str(), 0640);
    set_channel(435'000'000);
    set_editname(dir / "ch.741");

    type(key::ENTER);
    run_until_wait([&] { disk_save(); });
    EXPECT_TRUE(screen_has("The same file name already exists. Overwrite?")) << dump();

    type(key::ENTER);
    type_text("n");  // No: back to the dialog; then cancelled
    type(key::ESC);
    disk_save();
    EXPECT_EQ(dir.read("ch.741"), old);
    EXPECT_EQ(check_chg_buff(), 1);

    type(key::ENTER);
    type_text("y");
    disk_save();
    EXPECT_EQ(dir.read("ch.741"), file_of_tables());
    EXPECT_EQ(mode_of(dir / "ch.741"), 0640);
    EXPECT_EQ(check_chg_buff(), 0);
    EXPECT_FALSE(temp_left());
}

TEST_F(DiskSave, LinkIsFollowedToItsFile) {
    dir.mkdir("real");
    dir.write("real/ch.741", "old");
    std::filesystem::create_symlink(dir / "real/ch.741", dir / "link.741");
    set_channel(435'000'000);
    set_editname(dir / "link.741");
    type(key::ENTER);
    type_text("y");
    disk_save();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.741"));
    EXPECT_EQ(dir.read("real/ch.741"), file_of_tables());
}

TEST_F(DiskSave, DanglingLinkCreatesItsFile) {
    // A link to a file not made yet, in a relative chain of two links: the save creates that
    // file and the links stay.
    dir.mkdir("real");
    std::filesystem::create_symlink("real/ch.741", dir / "step.741");
    std::filesystem::create_symlink("step.741", dir / "link.741");
    set_channel(435'000'000);
    set_editname(dir / "link.741");
    type(key::ENTER);
    disk_save();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.741"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "step.741"));
    EXPECT_EQ(dir.read("real/ch.741"), file_of_tables());
    EXPECT_EQ(EDITNAME, dir / "link.741");
    EXPECT_EQ(check_chg_buff(), 0);

    // A link into a directory that is not there: the name cannot be used, and nothing is made.
    std::filesystem::create_symlink(dir / "nodir/ch.741", dir / "nowhere.741");
    set_editname(dir / "nowhere.741");
    set_channel(436'000'000);
    type(key::ENTER);
    run_until_wait([&] { disk_save(); });
    EXPECT_TRUE(screen_has("Error in the file name. Unable to save.")) << dump();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "nowhere.741"));
    EXPECT_FALSE(dir.exists("nodir"));
}

TEST_F(DiskSave, NameInAMissingDirectory) {
    set_channel(435'000'000);
    set_editname(dir / "new.741");
    type(key::TAB);  // from the path line to the list
    type_text("nodir/new.741");
    type(key::ENTER);
    run_until_wait([&] { disk_save(); });
    EXPECT_TRUE(screen_has("Error in the file name. Unable to save.")) << dump();
    EXPECT_FALSE(dir.exists("nodir"));
}
