// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "helpsys/helpsys.h"
#include "platform/headless.h"
#include "platform/locations.h"
#include "support/screen_fixture.h"
#include "trans/trans.h"

namespace {

// argv for a command line given as one vector of words (the program name first).
struct Args {
    // The pointers refer to the characters held in words, so words must not change afterwards, and
    // a copy of an Args would still point into the original.
    explicit Args(std::vector<std::string> w) : words(std::move(w)) {
        for (std::string& s : words) ptrs.push_back(s.data());
        // By the C convention argv ends with a null pointer, which argc does not count.
        ptrs.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
    char** argv() { return ptrs.data(); }
    std::vector<std::string> words;
    std::vector<char*> ptrs;
};

// One command line without the program name, which check() adds, and the values expected in
// QT740SW, EXTEND, RSCOMPORT, RSSPEED and EDITNAME.
struct SwitchCase {
    std::vector<std::string> args;
    int16_t qt740sw, extend, comport, speed;
    const char* editname;  // "" = none given
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { reset_editor_globals(); }
    // check() may leave the VHF profile in force, and the profile is global.
    void TearDown() override { set_profile(UHF_PROFILE); }
    void check(const FamilyProfile& p, const SwitchCase& c) {
        set_profile(p);
        // Clears what the previous case set, as one test runs many cases in a row.
        reset_editor_globals();
        std::vector<std::string> words{"qt"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        Args a(words);
        int startload = read_switches(a.argc(), a.argv());
        std::string line;
        for (const std::string& s : c.args) line += s + " ";
        // Names the family and the switches in a failure message, since all cases fail on the same
        // lines.
        SCOPED_TRACE(std::string(p.program_name) + " " + line);
        EXPECT_EQ(QT740SW, c.qt740sw);
        EXPECT_EQ(EXTEND, c.extend);
        EXPECT_EQ(RSCOMPORT, c.comport);
        EXPECT_EQ(RSSPEED, c.speed);
        // The return value tells whether a file name was found: 1 with one, 0 without.
        EXPECT_EQ(startload, c.editname[0] ? 1 : 0);
        EXPECT_EQ(EDITNAME, c.editname);
    }
};

// The switch words of the variants are the family's own: "740"/"741" or "340"/"341".
std::vector<SwitchCase> switch_cases(const std::string& first, const std::string& second) {
    // The first switch of a kind wins: "/C2" then "/C1" gives 1, the other order 0. Text after the
    // digit does not matter in "/C21" and "/S2400", which count as "/C2" and "/S2". The expected
    // file names are written for the UHF family; the test below adapts them for VHF.
    return {
        {{}, 0, 0, 0, 0, ""},
        {{"/" + first}, 1, 0, 0, 0, ""},
        {{"-" + first}, 1, 0, 0, 0, ""},
        {{"/" + second}, 0, 0, 0, 0, ""},
        {{"/" + first, "/" + second}, 1, 0, 0, 0, ""},  // the first one wins
        {{"/" + second, "/" + first}, 0, 0, 0, 0, ""},
        {{"/" + first, "/WORKBAY"}, 1, 1, 0, 0, ""},  // the start-up then forces the second
        {{"-WORKBAY"}, 0, 1, 0, 0, ""},
        {{"/workbay"}, 0, 0, 0, 0, ""},  // case-sensitive: ignored
        {{"/Workbay"}, 0, 0, 0, 0, ""},
        {{"/c2"}, 0, 0, 1, 0, ""},
        {{"/C2"}, 0, 0, 1, 0, ""},
        {{"-c2"}, 0, 0, 1, 0, ""},
        {{"/C2", "/C1"}, 0, 0, 1, 0, ""},
        {{"/C1", "/C2"}, 0, 0, 0, 0, ""},
        {{"/C3"}, 0, 0, 0, 0, ""},
        {{"/C12"}, 0, 0, 0, 0, ""},
        {{"/C21"}, 0, 0, 1, 0, ""},
        {{"/C"}, 0, 0, 0, 0, ""},
        {{"/s2"}, 0, 0, 0, 1, ""},
        {{"/S2400"}, 0, 0, 0, 1, ""},
        {{"/S2", "/S9"}, 0, 0, 0, 1, ""},
        {{"/S9600", "/S2"}, 0, 0, 0, 0, ""},
        {{"/S5"}, 0, 0, 0, 0, ""},
        {{"/X", "/", "-", "/" + first + "x"}, 0, 0, 0, 0, ""},  // ignored
        {{"a." + second}, 0, 0, 0, 0, "a.741"},
        {{"a." + second, "b." + second}, 0, 0, 0, 0, "a.741"},
        {{"/home/radio/x." + first, "/" + first}, 1, 0, 0, 0, "/home/radio/x.740"},
        {{"./data/x." + first}, 0, 0, 0, 0, "./data/x.740"},
        {{"", "c." + first}, 0, 0, 0, 0, "c.740"},  // an empty argument names nothing
        {{"/c2", "f", "/S2", "-" + first}, 1, 0, 1, 1, "f"},
    };
}

TEST_F(CommandLine, SwitchesOfBothFamilies) {
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        bool uhf = p == &UHF_PROFILE;
        // Each case is taken by value because its editname is pointed at another string below.
        for (SwitchCase c : switch_cases(uhf ? "740" : "340", uhf ? "741" : "341")) {
            std::string name = c.editname;
            // The file arguments are built from the family's own words, so the expected "a.741"
            // has to become "a.341" for VHF.
            if (!uhf)
                for (char& ch : name)
                    if (ch == '7') ch = '3';
            // The case holds only a pointer, so name has to live until check() returns.
            c.editname = name.c_str();
            check(*p, c);
        }
    }
    // The other family's switch words are unknown switches.
    check(VHF_PROFILE, {{"/740"}, 0, 0, 0, 0, ""});
    check(UHF_PROFILE, {{"/340"}, 0, 0, 0, 0, ""});
}

TEST_F(CommandLine, LongFileNameKeptWhole) {
    // Cut, the name could open another file.
    std::string name = std::string(300, 'n') + "\xC3\xBC.741";  // "ü" in UTF-8
    Args a({"qt74x", name});
    EXPECT_EQ(read_switches(a.argc(), a.argv()), START_FILE);
    EXPECT_EQ(EDITNAME, name);
}

TEST_F(CommandLine, MemoryCheckAtTheThreshold) {
    // Reading the captured text also ends the capture, so each further check of the output starts
    // a new one.
    testing::internal::CaptureStdout();
    EXPECT_EQ(memory_check(29999), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n Inadequate memory area! Unable to execute.\n");
    testing::internal::CaptureStdout();
    // The limit itself is enough: 30000 passes and 29999 does not.
    EXPECT_EQ(memory_check(30000), 0);
    // The largest 32-bit value must not be taken for a negative amount.
    EXPECT_EQ(memory_check(0xFFFFFFFFul), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(memory_check(0), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST_F(CommandLine, HelpAndVersionLeaveTheScreenAlone) {
    platform::set_backend(nullptr);  // any use of the console would throw
    std::string before = platform::screen_dump();
    for (const char* family : {"qt74x", "qt34x"}) {
        // The third character of the program name, 7 or 3, tells the families apart.
        set_profile(family[2] == '7' ? UHF_PROFILE : VHF_PROFILE);
        // "--help" stands behind another switch to show that it need not come first.
        Args help({family, "/740", "--help"});
        testing::internal::CaptureStdout();
        EXPECT_EQ(cedit_main(help.argc(), help.argv()), 0);
        std::string text = testing::internal::GetCapturedStdout();
        for (const char* needed : {"/WORKBAY", "/C1", "/S2", "QTEDIT_COM1", "QTEDIT_COM2",
                                   "QTEDIT_PRN", ".HLP", "Usage:"})
            EXPECT_NE(text.find(needed), std::string::npos) << needed << "\n" << text;
        EXPECT_NE(text.find(family[2] == '7' ? "/741" : "/341"), std::string::npos);
        // It fits an 80-column terminal and names the directories the help file is looked in.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        // The indent and the line end in the search text make sure that the directory stands there
        // whole, not as the start of a longer path.
        for (const std::string& dir : help_directories(platform::own_directory(family)))
            EXPECT_NE(text.find("  " + dir + "\n"), std::string::npos) << dir << "\n" << text;
        Args version({family, "--version"});
        testing::internal::CaptureStdout();
        EXPECT_EQ(cedit_main(version.argc(), version.argv()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(family) + " 1.22\n");
    }
    EXPECT_EQ(platform::screen_dump(), before);
}

TEST_F(CommandLine, ProgramDirectory) {
    char exe[PATH_MAX] = {};
    // readlink() writes no terminating zero. The size less one leaves the last byte of the zeroed
    // buffer untouched, so exe is always a proper string.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string expected(exe);
    // Cuts behind the last slash and keeps the slash itself, as in "/a/b/test" to "/a/b/".
    expected.erase(expected.rfind('/') + 1);
    char dir[4096];
    // The name passed in has no directory; the result has to come from the running executable.
    program_directory("ignored", dir, sizeof dir);
    EXPECT_EQ(dir, expected);
}

// ---------------------------------------------------------------- start-up and end

// Keeps the screen of the first wait for a key: the title screen.
class TitleWatch : public platform::HeadlessBackend {
public:
    void wait_input(int timeout_ms, std::deque<platform::Key>& keys) override {
        // A timeout of 0 is only a poll for keys, so the first call that may really wait is the
        // one that counts. The screen is copied before the base class handles the wait and can
        // deliver a key that ends the title.
        if (!seen && timeout_ms != 0) {
            title = con::screen();
            seen = true;
        }
        HeadlessBackend::wait_input(timeout_ms, keys);
    }
    bool seen = false;
    con::Screen title;
};

class StartUp : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base SetUp(), so that watch is the backend in use whatever the base
        // installed. Keys for these tests are scripted through watch.
        platform::set_backend(&watch);
        char here[4096];
        ASSERT_TRUE(getcwd(here, sizeof here));
        start_dir = here;
    }
    void TearDown() override {
        // The directory belongs to the whole process, and a test that stops early may have left it
        // changed.
        ASSERT_EQ(chdir(start_dir.c_str()), 0);
        ScreenTest::TearDown();
    }
    void start(std::vector<std::string> words) {
        Args a(std::move(words));
        start_editor(a.argc(), a.argv());
    }
    // Rows count from 1 as on the console, while cells is indexed from 0.
    std::string title_row(int y) const {
        std::string s;
        for (int x = 0; x < 80; ++x) s += static_cast<char>(watch.title.cells[y - 1][x].ch);
        return s;
    }
    TitleWatch watch;
    std::string start_dir;
};

TEST_F(StartUp, TitleThenChannelScreenOfTheSecondVariant) {
    watch.type(platform::key_for_char('x'));  // leaves the title, nothing more
    start({"qt74x"});
    ASSERT_TRUE(watch.seen);
    // The offset counts from 0, so the title starts in column 30.
    EXPECT_EQ(title_row(11).substr(29, 21), "QT-741 CH Data Editor");
    EXPECT_EQ(title_row(13).substr(33, 12), "Version 1.22");
    EXPECT_EQ(watch.title.cells[10][29].attr, 0x70);
    // The title used up the key and did not pass it on to the channel screen.
    EXPECT_TRUE(watch.script_done());
    EXPECT_FALSE(kbd::key_waiting());

    EXPECT_STREQ(TOP_TITLE, "QT-741 CH Data Editor");
    EXPECT_EQ(EDITNAME, "noname.741");
    EXPECT_ROW(2, 1, " QT-741 CH Data Editor Version 1.22");
    EXPECT_ROW(3, 1, " Range:400.0000-512.0000  Step:5KHz        File:noname.741 ");
    // Plain line characters here; in factory mode the same place shows "[Factory Mode]".
    EXPECT_ROW(4, 61, "\xC4\xC4\xC4");
    EXPECT_ROW(6, 1, " Ch  Rx Freq.");
    EXPECT_ROW(7, 1, " 00  400.0000  off     Nois");
    EXPECT_ROW(8, 1, " 01  ---.----");
    std::string bar;
    // Each label of the bottom line has a blank on both sides, and together they must fill row 25
    // exactly.
    for (const char* label : nor_func_str) bar += std::string(" ") + label + " ";
    EXPECT_EQ(row(25), bar);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_HIDDEN);
    EXPECT_EQ(CURSOR.cmdx + CURSOR.cmdy + CURSOR.cmdo, 0);
    EXPECT_EQ(std::string(START_CD), start_dir);
    std::string dir = CMDEXE_CD;
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(check_chg_buff(), 0);  // what the start-up leaves counts as saved
}

TEST_F(StartUp, FirstVariantOfTheVhfFamily) {
    use_family(VHF_PROFILE);
    // No key is scripted, so the title ends by its time limit on the test clock.
    start({"qt34x", "/340"});
    EXPECT_EQ(title_row(11).substr(29, 21), "QT-340 CH Data Editor");
    EXPECT_EQ(EDITNAME, "noname.340");
    EXPECT_ROW(2, 2, "QT-340 CH Data Editor Version 1.22");
    EXPECT_ROW(3, 2, "Range:130.0000-174.0000");
    // The squelch column shows "----" in this variant, where the second variant shows "Nois".
    EXPECT_ROW(7, 1, " 00  130.0000  off     ----");
    EXPECT_ROW(7, 76, "---");
    EXPECT_EQ(check_chg_buff(), 0);
}

TEST_F(StartUp, FactoryModeForcesTheSecondVariant) {
    start({"qt74x", "/740", "/WORKBAY"});
    // For these switches read_switches() leaves QT740SW at 1, as the switch table above shows. The
    // start-up sets it back to 0, and the title and the file name follow the second variant.
    EXPECT_EQ(QT740SW, 0);
    EXPECT_EQ(EXTEND, 1);
    EXPECT_STREQ(TOP_TITLE, "QT-741 CH Data Editor");
    EXPECT_EQ(EDITNAME, "noname.741");
    EXPECT_ROW(4, 61, "[Factory Mode]");
    EXPECT_ROW(7, 24, "Nois");
    EXPECT_EQ(check_chg_buff(), 0);
}

TEST_F(StartUp, TitleTimesOutOnTheWholeSecondClock) {
    // Started 0.9 s into a second: the title ends 4.1 s later, at the fifth whole second.
    watch.clock_ms_ = 1'000'900;
    startup_title();
    // The seconds that begin during the wait are counted, 1001 to 1005, not the 5000 ms
    // themselves.
    EXPECT_EQ(watch.clock_ms_, 1'005'000);
    // Starting exactly on a second gives the full 5 seconds.
    watch.clock_ms_ = 2'000'000;
    startup_title();
    EXPECT_EQ(watch.clock_ms_, 2'005'000);
    EXPECT_EQ(row(11), std::string(80, ' '));  // cleared afterwards
    EXPECT_EQ(attr(40, 11), 0x07);
}

TEST_F(StartUp, TitleDropsTypedAheadKeysAndEndsOnTheFirstNewOne) {
    watch.type(platform::key_for_char('a'));
    kbd::wait_key();  // typed before the title came up
    watch.type(platform::key_for_char('b'));
    watch.type(platform::key_for_char('c'));
    long before = watch.clock_ms_;
    startup_title();
    EXPECT_EQ(watch.clock_ms_, before);  // ended at once
    // The title consumed b, and c has not been picked up yet, so the scan finds nothing. The wait
    // after it then gets c, which shows that only one key was taken.
    EXPECT_EQ(scan_key(), 0);
    EXPECT_EQ(wait_key(), platform::key_for_char('c'));
}

TEST_F(StartUp, EndRestoresDirectoryConsoleAndDropsKeys) {
    start({"qt74x"});
    ASSERT_EQ(chdir("/"), 0);  // as the file selector may leave it
    // Colour, window and pending keys are all put out of order, so that each check below can fail
    // if its reset is left out.
    con::textattr(0x70);
    con::window(5, 5, 20, 10);
    watch.type_ahead({{key::ENTER}, {platform::key_for_char('y')}});
    kbd::wait_key();
    restore_at_end();
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    EXPECT_EQ(std::string(here), start_dir);
    EXPECT_FALSE(kbd::key_waiting());
    EXPECT_EQ(scan_key(), 0);
    EXPECT_EQ(con::screen().cursor_shape, con::CURSOR_UNDERLINE);
    EXPECT_EQ(cursor_display(), 1);
    con::text_info t;
    con::gettextinfo(&t);
    EXPECT_EQ(t.attribute, 0x07);
    // Window coordinates start at 1, so a sum of 2 means that both are 1.
    EXPECT_EQ(t.winleft + t.wintop, 2);
    EXPECT_EQ(t.winright, 80);
    // All 25 rows must be blank, not just the small window set above. Clearing works on the
    // current window, so the full window has to be restored before the screen is cleared.
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(y), std::string(80, ' ')) << y;
}

}  // namespace
