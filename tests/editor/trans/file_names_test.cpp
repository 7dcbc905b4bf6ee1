// SPDX-License-Identifier: GPL-3.0-or-later
// File names as users have them: kept and opened in their own bytes, whatever those are, and
// shown a cell a character (a placeholder for what the screen cannot show); typed names go to
// the disk in UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "data_file_fixture.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace {

// "Ölwerk" and "Müller.741" as the screen shows them (Ö = 0x99, ü = 0x81), and the
// placeholder of what it cannot show.
const std::string OELWERK = "\x99lwerk";
const std::string MUELLER = "M\x81ller.741";
const std::string P = "\xFE";

class FileNames : public DataFileTest {
protected:
    std::string list_row(int j) { return row(8 + j, 11, 26); }
    // Loads the j-th entry of the list of the current directory.
    int16_t load_entry(int j) {
        for (int i = 0; i < j; ++i) type(key::DOWN);
        type(key::ENTER);
        return disk_load(0);
    }
};

TEST_F(FileNames, EveryNameIsListedAndLoadsByItsOwnBytes) {
    dir.mkdir("Ölwerk");
    dir.write("Ölwerk/Müller.741", file_with_channel(435'000'000));
    dir.write("Ölwerk/J\x94rg.741", file_with_channel(436'000'000));  // Latin-1, not UTF-8
    dir.write("Ölwerk/日本.741", file_with_channel(437'000'000));     // not in the code page
    dir.write("Ölwerk/\xE2\x98\xBA.741", file_with_channel(438'000'000));
    ASSERT_EQ(symlink("nowhere.741", (dir / "Ölwerk/gone.741").c_str()), 0);
    ASSERT_EQ(chdir("Ölwerk"), 0);
    set_editname("noname.741");

    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, dir.path() + "/" + OELWERK + "/*.741 ");
    EXPECT_EQ(list_row(0), " <..        >   ");
    EXPECT_EQ(list_row(1), " gone.741       ");  // a link that leads nowhere, as a file
    EXPECT_EQ(list_row(2), " J" + P + "rg.741       ");
    EXPECT_EQ(list_row(3), " " + MUELLER + "     ");
    EXPECT_EQ(list_row(4), " " + P + ".741          ");
    EXPECT_EQ(list_row(5), " " + P + P + ".741         ");

    const struct {
        int entry;
        const char* name;
        int32_t channel;
    } loads[] = {{2, "J\x94rg.741", 436'000'000},
                 {3, "Müller.741", 435'000'000},
                 {5, "日本.741", 437'000'000}};
    for (const auto& l : loads) {
        EXPECT_EQ(load_entry(l.entry), 0) << l.name;
        EXPECT_EQ(CHDATA[0].rxfq, l.channel) << l.name;
        EXPECT_EQ(EDITNAME, dir.path() + "/Ölwerk/" + l.name);
        start_tables();
    }
    // The link: the file it names is not there.
    type(key::DOWN);
    type(key::ENTER);
    run_until_wait([&] { disk_load(0); });
    EXPECT_TRUE(screen_has("File not found. Appoint an appropriate file.")) << dump();
}

TEST_F(FileNames, TypedNameIsSavedInUtf8) {
    set_channel(435'000'000);
    set_editname(dir / "new.741");
    type(key::TAB);            // from the path line to the list
    type_text("J\x94rg.741");  // typed "Jörg.741": the key decoder gives CP437 0x94
    type(key::ENTER);
    disk_save();
    EXPECT_EQ(dir.read("Jörg.741"), file_of_tables());
    EXPECT_FALSE(dir.exists("J\x94rg.741"));
    EXPECT_EQ(EDITNAME, dir / "Jörg.741");
}

TEST_F(FileNames, EntriesOfAnyBytesAreMadeAndDeleted) {
    type_text("D\x84t");  // "Dät"
    type(key::ENTER);
    make_dir();
    EXPECT_TRUE(dir.exists("Dät"));
    type_text("y");
    remove_file(ATT_DIRECTORY, "Dät");
    EXPECT_FALSE(dir.exists("Dät"));

    ASSERT_EQ(symlink("nowhere.741", (dir / "gone.741").c_str()), 0);
    for (const char* name : {"Müller.741", "J\x94rg.741", "日本.741", "gone.741"}) {
        if (std::string(name) != "gone.741") dir.write(name, "x");
        type_text("y");
        remove_file(0, name);
        struct stat st {};
        EXPECT_EQ(lstat(name, &st), -1) << name;
        EXPECT_TRUE(term.script_done()) << name << dump();
    }
}

TEST_F(FileNames, ACurrentDirectoryOfAnyBytesIsListed) {
    dir.mkdir("bad\xFF");
    dir.write("bad\xFF/a.741", "x");
    ASSERT_EQ(chdir("bad\xFF"), 0);
    std::string cd;
    EXPECT_EQ(platform::current_directory(cd), 0);
    EXPECT_EQ(cd, dir / "bad\xFF");
    set_editname("*.741");
    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, dir.path() + "/bad" + P + "/*.741 ");
    EXPECT_EQ(list_row(1), " a.741          ");
}

TEST_F(FileNames, CommandLineNameIsTakenAsItIs) {
    dir.write("Müller.741", file_with_channel(435'000'000));
    dir.write("J\x94rg.741", file_with_channel(436'000'000));
    for (std::string file : {std::string("Müller.741"), std::string("J\x94rg.741")}) {
        char prog[] = "qt74x";
        char* argv[] = {prog, file.data(), nullptr};
        start_editor(2, argv);
        EXPECT_EQ(EDITNAME, dir / file);
        EXPECT_NE(CHDATA[0].rxfq, FQ3RANL) << file;
        EXPECT_EQ(check_chg_buff(), 0);
        EXPECT_NE(row(3).find(platform::screen_cells(dir / file)), std::string::npos) << dump();
    }
}

TEST_F(FileNames, ControlCharactersShowAsGlyphsAndLeaveTheBoxWhole) {
    std::vector<int> codes;
    for (int c = 0x01; c <= 0x1F; ++c) codes.push_back(c);
    codes.push_back(0x7F);
    for (int c : codes) dir.write("n" + std::string(1, char(c)) + ".741", "x");
    set_editname("*.741");
    // Page by page: each row the name with its control character as the glyph of its code,
    // and the box's frame untouched.
    for (int pages = 0; pages < 4; ++pages) {
        con::screen() = {};
        for (int i = 0; i < pages; ++i) type(key::PGDN);
        run_until_wait([&] { disk_load(0); });
        const int top = std::min(10 * pages, int(codes.size()) + 1 - 10);
        for (int j = 0; j < 10; ++j) {
            int entry = top + j;  // ".." is entry 0; the names follow in the order of their bytes
            if (entry == 0) continue;
            std::string shown = " n" + std::string(1, char(codes[entry - 1])) + ".741 ";
            EXPECT_EQ(row(8 + j, 11, 18), shown) << "entry " << entry << "\n" << dump();
        }
        for (int y = 7; y <= 20; ++y) {
            EXPECT_EQ(con::cell_at(10, y).ch, y == 7    ? 0xDA
                                              : y == 20 ? 0xC0
                                              : y == 18 ? 0xC3
                                                        : 0xB3)
                << "row " << y << "\n"
                << dump();
            EXPECT_EQ(con::cell_at(71, y).ch, y == 7    ? 0xBF
                                              : y == 20 ? 0xD9
                                              : y == 18 ? 0xB4
                                                        : 0xB3)
                << "row " << y << "\n"
                << dump();
        }
    }
    // Through all of them and out again: no bell, and the channel screen as it was (the label
    // bar is the main loop's to draw again).
    con::screen() = {};
    start_box();
    auto above_bar = [] {
        std::string s;
        for (int y = 1; y < 25; ++y) s += row(y) + "\n";
        return s;
    };
    const std::string before = above_bar();
    for (int i = 0; i < 4; ++i) type(key::PGDN);
    type(key::ESC);
    EXPECT_EQ(disk_load(0), 1);
    EXPECT_EQ(above_bar(), before);
    EXPECT_EQ(con::screen().bells, 0);
}

TEST_F(FileNames, LookAlikeNamesAreToldApartInTheListOnThePathLineAndTheStatusLine) {
    const std::string alpha = "customer_site_alpha_2024_AAAA_revision_b_final.741";
    const std::string bravo = "customer_site_alpha_2024_BBBB_revision_b_final.741";
    dir.write(alpha, file_with_channel(435'000'000));
    dir.write(bravo, file_with_channel(436'000'000));
    set_editname("*.741");
    type(key::DOWN);
    run_until_wait([&] { disk_load(0); });
    EXPECT_EQ(row(9, 11, 36), " custome~AAAA~nal.741 1694");
    EXPECT_EQ(row(10, 11, 36), " custome~BBBB~nal.741 1694");
    EXPECT_ROW(19, 26, "  /...customer_site_al~AAAA~ision_b_final.741");

    type(key::DOWN);
    type(key::DOWN);
    run_until_wait([&] { disk_load(0); });
    EXPECT_ROW(19, 26, "  /...customer_site_al~BBBB~ision_b_final.741");

    // Loaded, each is named on the status line by the part that told it apart.
    for (const auto& [down, name, shown] : {std::tuple{1, alpha, "customer_~AAAA~_final.741"},
                                            std::tuple{2, bravo, "customer_~BBBB~_final.741"}}) {
        start_tables();
        EXPECT_EQ(load_entry(down), 0);
        EXPECT_EQ(EDITNAME, dir / name);
        dsp_com_data();
        EXPECT_NE(row(3).find(std::string("File:  /...") + shown), std::string::npos) << dump();
    }
}

// Long names that differ in their start, which their rows keep: the path line under the cursor
// and the status line after loading keep it too, with the end.
TEST_F(FileNames, NamesThatDifferInTheirStartAreToldApartOnThePathLineAndTheStatusLine) {
    const std::string y40(40, 'y');
    dir.write("1" + y40 + "_same.741", file_with_channel(435'000'000));
    dir.write("2" + y40 + "_same.741", file_with_channel(436'000'000));
    set_editname("*.741");
    for (const auto& [down, first] : {std::pair{1, '1'}, std::pair{2, '2'}}) {
        const std::string f(1, first);
        for (int i = 0; i < down; ++i) type(key::DOWN);
        run_until_wait([&] { disk_load(0); });
        EXPECT_EQ(row(8 + down, 11, 31), " " + f + "yyyyyyyy~y_same.741");
        EXPECT_ROW(19, 26, "  /..." + f + "yyyyyyyyyyyyyyyyyy~yyyyyyyyyy_same.741");

        start_tables();
        EXPECT_EQ(load_entry(down), 0);
        dsp_com_data();
        EXPECT_NE(row(3).find("File:  /..." + f + "yyyyyyyyyyy~yyy_same.741"), std::string::npos)
            << row(3);
    }
}

// A name of the list, saved (or typed) rather than chosen, is named on the status line by the
// same part as when it was chosen: here its end alone would not tell it from its neighbour.
TEST_F(FileNames, TheStatusLineTellsALookAlikeApartAfterASave) {
    const std::string alpha = "customer_AAAA_site_alpha_2024_revision_b_final.741";
    dir.write(alpha, file_with_channel(435'000'000));
    dir.write("customer_BBBB_site_alpha_2024_revision_b_final.741", file_with_channel(1));
    set_editname("*.741");
    const std::string shown = "File:  /...customer_AAAA~b_final.741";
    EXPECT_EQ(load_entry(1), 0);
    dsp_com_data();
    EXPECT_NE(row(3).find(shown), std::string::npos) << row(3);

    type(key::ENTER);  // the name offered
    type_text("y");    // overwritten
    disk_save();
    EXPECT_EQ(EDITNAME, dir / alpha);
    dsp_com_data();
    EXPECT_NE(row(3).find(shown), std::string::npos) << row(3);
}

// Look-alikes in a list read again: after a deletion (each entry one place up) and in another
// directory (other names where the first list had its look-alikes), each list finds its own.
TEST_F(FileNames, LookAlikesAreFoundAgainInEachNewList) {
    const std::string alpha = "customer_site_alpha_2024_AAAA_revision_b_final.741";
    const std::string bravo = "customer_site_alpha_2024_BBBB_revision_b_final.741";
    dir.write("aaa.741", file_with_channel(435'000'000));
    dir.write(alpha, file_with_channel(435'000'000));
    dir.write(bravo, file_with_channel(436'000'000));
    dir.write("zzz.741", file_with_channel(436'000'000));
    dir.mkdir("far");  // ".." and "far" first
    dir.write("far/customer_AAAA_site_alpha_2024_revision_b_final.741", file_with_channel(1));
    dir.write("far/customer_BBBB_site_alpha_2024_revision_b_final.741", file_with_channel(1));
    dir.write("far/zzz.741", file_with_channel(1));
    set_editname("*.741");
    type(key::DOWN);
    type(key::DOWN);
    type(key::F3);  // aaa.741 goes
    type_text("y");
    run_until_wait([&] { disk_load(0); });
    EXPECT_FALSE(dir.exists("aaa.741"));
    EXPECT_EQ(row(10, 11, 31), " custome~AAAA~nal.741");
    EXPECT_EQ(row(11, 11, 31), " custome~BBBB~nal.741");

    type(key::DOWN);
    type(key::ENTER);  // into far/
    run_until_wait([&] { disk_load(0); });
    EXPECT_EQ(row(9, 11, 31), " custome~AAAA~nal.741") << dump();
    EXPECT_EQ(row(10, 11, 31), " custome~BBBB~nal.741");
}

// The start directory and EDITNAME are both the system's bytes: put together as they are.
TEST_F(FileNames, EmergencyCopyBesideAUtf8NameInAUtf8StartDirectory) {
    dir.mkdir("Ölwerk");
    std::snprintf(START_CD, sizeof START_CD, "%s", (dir / "Ölwerk").c_str());
    set_editname("Müller.741");
    set_channel(435'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("Ölwerk/Müller.741.save"), file_of_tables());

    // Its own directory gone: the start directory, under the same name.
    set_editname(dir.path() + "/gone/Müller.741");
    set_channel(436'000'000);
    emergency_save();
    EXPECT_EQ(dir.read("Ölwerk/Müller.741.save.1"), file_of_tables());
}

}  // namespace
