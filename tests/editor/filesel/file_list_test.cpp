// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <memory>

#include "filesel_fixture.h"

TEST(Wildcmp, MasksOfTheSelector) {
    struct Case {
        const char* name;
        const char* mask;
        int match;
    } cases[] = {
        {"NONAME.741", "*.741", 1},
        {"NONAME.740", "*.741", 0},
        {"README.", "*.*", 1},
        {"README.", "*.", 1},
        {"README.", "*", 1},
        {"README.", "*.741", 0},
        {"AXBYB", "A*B", 0},  // the first B is taken and the name does not end there
        {"AXB", "A*B", 1},
        {"AB", "A?", 1},
        {"A", "A?", 0},
        {"A", "A*", 1},
        {"", "*", 1},
        {"ABC", "ABC", 1},
        {"ABCD", "ABC", 0},
        {"abc", "ABC", 0},  // exact: the caller folds the case
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcmp(c.name, c.mask), c.match) << c.name << " against " << c.mask;
}

TEST(SplitPath, PartsOfUnixPaths) {
    PathParts p = split_path("/data/radio/noname.741");
    EXPECT_EQ(p.dir, "/data/radio/");
    EXPECT_EQ(p.file, "noname");
    EXPECT_EQ(p.ext, ".741");
    EXPECT_FALSE(p.wildcards);
    p = split_path("my.radio.741");
    EXPECT_EQ(p.file, "my.radio");
    EXPECT_EQ(p.ext, ".741");
    p = split_path("/data/*.741");
    EXPECT_EQ(p.file, "*");
    EXPECT_TRUE(p.wildcards);
    p = split_path(".profile");  // a hidden name, not an extension
    EXPECT_EQ(p.file, ".profile");
    EXPECT_EQ(p.ext, "");
    p = split_path("sub/..");
    EXPECT_EQ(p.dir, "sub/../");
    EXPECT_EQ(p.file, "");
    p = split_path("/data/");
    EXPECT_EQ(p.dir, "/data/");
    EXPECT_EQ(p.file, "");
}

TEST(ShortenPath, KeepsTheLastComponents) {
    EXPECT_EQ(shorten_path("/short/*.741", 45), "/short/*.741");
    EXPECT_EQ(shorten_path("/home/operator/radio-programming/site-north/backup/*.741", 45),
              "  /...site-north/backup/*.741");
    EXPECT_EQ(shorten_path("/home/operator/radio-programming/site-north/backup/", 33),
              "  /...site-north/backup/");
    // A last name longer than the field keeps its end, a directory's "/" with it.
    const std::string name(40, 'Q');
    EXPECT_EQ(shorten_path("/tmp/" + name + ".741", 33), "  /..." + name.substr(17) + ".741");
    EXPECT_EQ(shorten_path("/tmp/" + name + "/", 33), "  /..." + name.substr(14) + "/");
}

class SearchFile : public FileselTest {
protected:
    FileList files;
    std::vector<fnames>& table = files.entries;
    int count = -1;

    std::vector<std::string> list(const std::string& mask) {
        EXPECT_EQ(search_file(dir.path() + "/" + mask, files), 0);
        count = static_cast<int>(table.size());
        for (size_t i = 0; i < table.size(); ++i) look_up_details(files, i);
        // The list's order is fncmp's.
        EXPECT_TRUE(
            std::is_sorted(table.begin(), table.end(),
                           [](const fnames& a, const fnames& b) { return fncmp(&a, &b) < 0; }));
        return names_of(table.data(), count);
    }
};

TEST_F(SearchFile, DirectoriesFirstThenMatchingFiles) {
    for (const char* d : {"sub", "Zdir", ".hidden", "odd.741"}) dir.mkdir(d);
    for (const char* f : {"b.741", "A.741", "c.740", "noext", "my.radio.741", "UP.741", "x.7410"})
        dir.write(f, "x");
    using V = std::vector<std::string>;
    // Every directory is listed, matching the mask or not; files in the order of their
    // lower-case names, shown in their own case.
    EXPECT_EQ(list("*.741"), (V{"..", ".hidden", "odd.741", "sub", "Zdir", "A.741", "b.741",
                                "my.radio.741", "UP.741"}));
    EXPECT_EQ(list("*.*"), (V{"..", ".hidden", "odd.741", "sub", "Zdir", "A.741", "b.741", "c.740",
                              "my.radio.741", "noext", "UP.741", "x.7410"}));
    EXPECT_EQ(list("*."), (V{"..", ".hidden", "odd.741", "sub", "Zdir", "noext"}));
    EXPECT_EQ(list("*").size(), 12u);
    EXPECT_EQ(list("*.741").size(), 9u);
    EXPECT_EQ(list("*.741")[0], "..");
    // Masks match regardless of case.
    EXPECT_EQ(list("up.*"), (V{"..", ".hidden", "odd.741", "sub", "Zdir", "UP.741"}));

    list("*.*");
    EXPECT_EQ(table[0].att, ATT_DIRECTORY);  // ".." is not hidden
    EXPECT_EQ(table[1].att, ATT_DIRECTORY | ATT_HIDDEN);
    EXPECT_EQ(table[5].att, 0);
    EXPECT_EQ(table[5].size, 1);
}

TEST_F(SearchFile, HiddenNamesHaveNoExtension) {
    // A name that begins with "." has no extension for that dot: it is listed for "*." and
    // "*.*" like any other name without one, and ".*" lists the hidden names.
    for (const char* f : {".profile", ".config.741", "a.741", "noext"}) dir.write(f, "x");
    using V = std::vector<std::string>;
    EXPECT_EQ(list("*."), (V{"..", ".profile", "noext"}));
    EXPECT_EQ(list("*.741"), (V{"..", ".config.741", "a.741"}));
    EXPECT_EQ(list(".*"), (V{"..", ".config.741", ".profile"}));
    EXPECT_EQ(list(".*.*"), (V{"..", ".config.741", ".profile"}));
}

TEST_F(SearchFile, NamesWithoutExtensionSortAsIfEndingInADot) {
    // "backup" is ordered as "backup.", after "backup-old.741" ("-" comes before "."); names
    // equal but for case in byte order.
    for (const char* f : {"backup", "backup-old.741", "backup.741", "backup1.741", "Backup.741"})
        dir.write(f, "x");
    using V = std::vector<std::string>;
    EXPECT_EQ(list("*.*"), (V{"..", "backup-old.741", "backup", "Backup.741", "backup.741",
                              "backup1.741"}));
}

TEST_F(SearchFile, EveryMatchingEntryIsListedInOrder) {
    // The directory reports its names in the order of its hash: all of them are listed, sorted.
    for (int i = 0; i < 1000; ++i) dir.write("f" + std::to_string(100000 + i) + ".741", "");
    dir.write("other.740", "");
    std::vector<std::string> names = list("*.741");
    ASSERT_EQ(count, 1001);
    EXPECT_EQ(names[0], "..");
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(names[1 + i], "f" + std::to_string(100000 + i) + ".741");
}

TEST_F(SearchFile, DateAndTime) {
    dir.write("old.741", "12345");
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 42;
    t.tm_isdst = -1;
    utimbuf ut{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime("old.741", &ut), 0);
    list("*.741");
    ASSERT_EQ(count, 2);
    EXPECT_EQ(table[1].date, ((2024 - 1980) << 9) | (3 << 5) | 7);
    EXPECT_EQ(table[1].time, (13 << 11) | (5 << 5) | 21);
    EXPECT_EQ(table[1].size, 5);
}

TEST_F(SearchFile, SizesAndYearsAsTheyAre) {
    // A 3 GB file (sparse) shows its size, and the years 1975 and 2150 their own two digits.
    dir.write("big.741", "");
    ASSERT_EQ(truncate("big.741", 3'000'000'000LL), 0);
    auto at = [](int year) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = 9;
        t.tm_isdst = -1;
        return std::mktime(&t);
    };
    for (auto [name, year] : {std::pair{"old.741", 1975}, std::pair{"far.741", 2150}}) {
        dir.write(name, "12345");
        utimbuf ut{at(year), at(year)};
        ASSERT_EQ(utime(name, &ut), 0);
        struct stat st {};
        stat(name, &st);
        if (st.st_mtime != at(year)) GTEST_SKIP() << "this file system cannot keep " << year;
    }
    ASSERT_EQ(list("*.741"), (std::vector<std::string>{"..", "big.741", "far.741", "old.741"}));
    for (int i = 1; i <= 3; ++i) dsp_1file(i, &table[i], 1);
    EXPECT_ROW(9, 11, " big.741        3000000000    ");
    EXPECT_ROW(10, 11 + 30, "06-15-50     9:00a");
    EXPECT_ROW(11, 11 + 30, "06-15-75     9:00a");
}

TEST_F(SearchFile, ReadOnlyIsWhatThisUserMayNotWrite) {
    dir.write("ro.741", "x");
    dir.write("rw.741", "x");
    chmod((dir / "ro.741").c_str(), 0444);
    chmod((dir / "rw.741").c_str(), 0666);
    // Root may write any file: the listing is then made as an ordinary user.
    bool root = geteuid() == 0;
    if (root) chmod(dir.path().c_str(), 0755);
    pid_t pid = fork();
    if (pid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        list("*.741");
        bool ok = count == 3 && (table[1].att & ATT_READONLY) && !(table[2].att & ATT_READONLY);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 90)
        GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

using Dsp1File = ScreenTest;

TEST_F(Dsp1File, RowFormats) {
    // name field, size field, date, time, attribute letters: 60 columns in all
    fnames file{"noname.741", ATT_READONLY | ATT_ARCHIVE, ((2024 - 1980) << 9) | (3 << 5) | 7,
                (13 << 11) | (5 << 5), 1694};
    dsp_1file(0, &file, 1);
    EXPECT_ROW(8, 11,
               std::string(" noname.741     ") + "      1694    " + "03-07-24    " + " 1:05p     " +
                   " r a   ");
    EXPECT_EQ(attr(11, 8), 0x70);
    fnames sub{"SUB", ATT_DIRECTORY | ATT_HIDDEN, (20 << 9) | (12 << 5) | 31, 0, 0};
    dsp_1file(1, &sub, 0);
    EXPECT_ROW(9, 11,
               std::string(" <SUB       >   ") + std::string(14, ' ') + "12-31-00    " +
                   "12:00a     " + "d h    ");
    EXPECT_EQ(attr(70, 9), 0x07);
    fnames longname{"a-very-long-file-name.741", 0, (1 << 5) | 1, (23 << 11) | (59 << 5), 7};
    dsp_1file(2, &longname, 1);
    EXPECT_ROW(
        10, 11,
        std::string(" a-very-long~le-name.741 7    ") + "01-01-80    " + "11:59p     " + "       ");
    fnames message{NO_MATCH_TEXT, 0, 0, 0, -1};
    dsp_1file(3, &message, 0);
    EXPECT_ROW(11, 11, " < No file matching wild-card. > ");
    dsp_1file(0, nullptr, 1);
    EXPECT_ROW(8, 11, std::string(60, ' '));
    EXPECT_EQ(con::row_text(8, 71, 71), " ");
}

TEST_F(Dsp1File, YearsFrom2100KeepTwoDigits) {
    // The row stays 60 columns, so that the box's frame at column 71 is never written over.
    con::gotoxy(71, 8);
    con::cputs("|");
    fnames file{"late.741", 0, ((2105 - 1980) << 9) | (6 << 5) | 1, 0, 1};
    dsp_1file(0, &file, 1);
    EXPECT_ROW(8, 11 + 30, "06-01-05    ");
    EXPECT_EQ(con::row_text(8, 71, 71), "|");
}

TEST_F(Dsp1File, LongNamesTakeTheBlankColumnsAndAreCutInTheMiddle) {
    // A name takes the blanks up to one before the size (a directory: before the date); one
    // longer still is cut in its middle and keeps its end. Sizes that do not fit the 10
    // columns go in K, M ... Each row stays 60 columns.
    struct Case {
        const char* name;
        uint8_t att;
        int64_t size;
        const char* shown;  // the first 30 columns
    } cases[] = {
        {"abcdefgh.741", 0, 1694, " abcdefgh.741         1694    "},
        {"abcdefghi.741", 0, 1694, " abcdefghi.741        1694    "},
        {"customer_west.741", 0, 1694, " customer_west.741    1694    "},
        {"longname_number_one.741", 0, 1694, " longname_~er_one.741 1694    "},
        {"longname_number_two.741", 0, 1694, " longname_~er_two.741 1694    "},
        {"noname.741", 0, 3221225472, " noname.741     3221225472    "},
        {"site_b_2026.741", 0, 3221225472, " site_b~026.741 3221225472    "},
        {"big.img", 0, 10'000'000'000, " big.img          9765625K    "},
        {"huge.img", 0, 13'194'139'533'312, " huge.img        12582912M    "},
        {"ABCDEFGHIJ", ATT_DIRECTORY, 0, " <ABCDEFGHIJ>                 "},
        {"ABCDEFGHIJK", ATT_DIRECTORY, 0, " <ABCDEFGHIJK>                "},
        {"customers-2026-site-b-old", ATT_DIRECTORY, 0, " <customers-2026-site-b-old>  "},
        {"customers-2026-site-b-archive", ATT_DIRECTORY, 0, " <customers-20~ite-b-archive> "},
    };
    for (const Case& c : cases) {
        con::screen() = {};
        con::gotoxy(71, 8);
        con::cputs("|");
        fnames f{c.name, c.att, (1 << 5) | 1, 0, c.size};
        dsp_1file(0, &f, 1);
        EXPECT_EQ(row(8, 11, 40), c.shown) << c.name;
        EXPECT_EQ(row(8, 41, 52), "01-01-80    ") << c.name;
        EXPECT_EQ(con::row_text(8, 71, 71), "|") << c.name;
        EXPECT_EQ(name_fits_row(f), std::string(c.shown).find('~') == std::string::npos) << c.name;
    }
}
