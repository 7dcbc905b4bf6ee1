// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edit.h"
#include "help_fixture.h"
#include "helpsys/helpfile.h"
#include "helpsys/helpsys.h"

namespace {

class HelpIndex : public ::testing::Test {
protected:
    void SetUp() override {
        set_profile(UHF_PROFILE);
        reset_editor_globals();
        HELP_TABLES = {};
        HELP_TABLES.install_dir = "";
    }
    void TearDown() override { HELP_TABLES = {}; }

    // The tables of a help file of these bytes.
    void build(const std::string& bytes) {
        std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
        ASSERT_NE(f, nullptr);
        build_help_tables(f);
        std::fclose(f);
    }
    HelpTempDir dir;
};

TEST_F(HelpIndex, TopicKeysAreTheWholeRestOfTheLine) {
    build(crlf({"!edit_rxfreq", "text", "!edit_rxfreq ", "!Edit_Rxfreq", "!"}));
    ASSERT_EQ(HELPINX.size(), 4u);
    EXPECT_EQ(HELPINX[0].key, "edit_rxfreq");
    EXPECT_EQ(HELPINX[0].off, 0);
    EXPECT_EQ(HELPINX[1].key, "edit_rxfreq ");  // the trailing blank stays: no caller asks
    EXPECT_EQ(HELPINX[1].off, 20);
    EXPECT_EQ(HELPINX[3].key, "");
    EXPECT_EQ(find_help_topic("edit_rxfreq"), &HELPINX[0]);
    EXPECT_EQ(find_help_topic("edit_rxfreq "), &HELPINX[1]);
    EXPECT_EQ(find_help_topic("Edit_Rxfreq"), &HELPINX[2]);  // compared with case
    EXPECT_EQ(find_help_topic("edit_txfreq"), nullptr);
}

TEST_F(HelpIndex, ContentsLines) {
    struct Case {
        const char* line;
        bool taken;
        bool separator;
        const char* key;
        const char* title;
    } cases[] = {
        {"%edit_rxfreq %RX frequency", true, false, "edit_rxfreq", "RX frequency"},
        {"%edit_rxfreq x %RX frequency", true, false, "edit_rxfreq", "RX frequency"},
        {"%edit_rxfreq\t%RX frequency", true, false, "edit_rxfreq", "RX frequency"},
        {"%edit_rxfreq %RX %100", true, false, "edit_rxfreq", "RX %100"},
        {"%", true, true, nullptr, "   "},
        {"%separator", true, true, nullptr, "   "},
        {"%edit_rxfreq RX frequency", false, false, nullptr, nullptr},  // no second "%"
        {"% %Untitled", true, false, "", "Untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        build(crlf({c.line}));
        ASSERT_EQ(HELPSEL.size(), c.taken ? 1u : 0u);
        if (!c.taken) continue;
        EXPECT_EQ(HELPSEL[0].key.has_value(), !c.separator);
        if (c.key) {
            EXPECT_EQ(*HELPSEL[0].key, c.key);
        }
        EXPECT_EQ(HELPSEL[0].msg, c.title);
    }
}

TEST_F(HelpIndex, The49thTopicAndEntryAreDropped) {
    std::string bytes;
    for (int i = 1; i <= 50; ++i) {
        bytes += "!topic" + std::to_string(i) + "\r\n";
        bytes += "%topic" + std::to_string(i) + " %Topic " + std::to_string(i) + "\r\n";
    }
    build(bytes);
    ASSERT_EQ(HELPINX.size(), 48u);
    ASSERT_EQ(HELPSEL.size(), 48u);
    EXPECT_EQ(HELPINX.back().key, "topic48");
    EXPECT_EQ(*HELPSEL.back().key, "topic48");
    EXPECT_EQ(find_help_topic("topic49"), nullptr);
}

TEST_F(HelpIndex, LongLinesComeInPiecesOf127) {
    // The 128th character of a long line starts a line of its own, as a text read gives it.
    std::string head(127, 'x');
    build(crlf({head + "!cut", "!next"}));
    ASSERT_EQ(HELPINX.size(), 2u);
    EXPECT_EQ(HELPINX[0].key, "cut");
    EXPECT_EQ(HELPINX[0].off, 127);
    EXPECT_EQ(HELPINX[1].key, "next");
    EXPECT_EQ(HELPINX[1].off, 127 + 4 + 2);
}

TEST_F(HelpIndex, LfOnlyLinesAndCrInsideALine) {
    build("!one\n%one %One\n!two\rstill two\r\n");
    ASSERT_EQ(HELPINX.size(), 2u);
    EXPECT_EQ(HELPINX[0].key, "one");
    EXPECT_EQ(HELPINX[1].key, "two\rstill two");
    EXPECT_EQ(HELPINX[1].off, 15);
    ASSERT_EQ(HELPSEL.size(), 1u);
}

TEST_F(HelpIndex, MakeHelpkeyLooksBesideTheProgramThenInTheInstalledCopy) {
    HelpTempDir installed;
    installed.write("QT74X.HLP", crlf({"!installed"}));
    HELP_TABLES.install_dir = installed.path();

    std::snprintf(CMDEXE_CD, sizeof CMDEXE_CD, "%s/", dir.path().c_str());
    make_helpkey();  // nothing beside the program yet
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "installed");
    EXPECT_EQ(HELP_TABLES.HELP_PATH, installed.path() + "/QT74X.HLP");

    dir.write("QT74X.HLP", crlf({"!beside", "%beside %Beside"}));
    dir.write("qt74x.hlp", crlf({"!lower case"}));
    make_helpkey();
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "beside");
    EXPECT_EQ(HELP_TABLES.HELP_PATH, dir.path() + "/QT74X.HLP");

    set_profile(VHF_PROFILE);  // its own file, which is nowhere
    HELP_TABLES.install_dir = "";
    make_helpkey();
    EXPECT_TRUE(HELPINX.empty());
    EXPECT_TRUE(HELPSEL.empty());
    EXPECT_EQ(HELP_TABLES.HELP_PATH, "");
}

// An install under any prefix: the program in <prefix>/bin finds <prefix>/share/qtedit, before
// the directory the build was configured for; one beside the program comes first of all.
TEST_F(HelpIndex, TheInstalledCopyIsFoundFromWhereTheProgramIs) {
    HelpTempDir configured;
    configured.write("QT74X.HLP", crlf({"!configured"}));
    HELP_TABLES.install_dir = configured.path();
    std::filesystem::create_directories(dir.path() + "/bin");
    std::filesystem::create_directories(dir.path() + "/share/qtedit");
    std::snprintf(CMDEXE_CD, sizeof CMDEXE_CD, "%s/bin/", dir.path().c_str());
    EXPECT_EQ(help_directories(CMDEXE_CD),
              (std::vector<std::string>{dir.path() + "/bin/", dir.path() + "/share/qtedit/",
                                        configured.path() + "/"}));

    make_helpkey();
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "configured");
    dir.write("share/qtedit/QT74X.HLP", crlf({"!installed"}));
    make_helpkey();
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "installed");
    EXPECT_EQ(HELP_TABLES.HELP_PATH, dir.path() + "/share/qtedit/QT74X.HLP");
    dir.write("bin/QT74X.HLP", crlf({"!beside"}));
    make_helpkey();
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "beside");

    // Installed where it was configured for, the two places are one, looked in once.
    HELP_TABLES.install_dir = dir.path() + "/share/qtedit";
    EXPECT_EQ(help_directories(CMDEXE_CD).size(), 2u);
    HELP_TABLES.install_dir = "";
    EXPECT_EQ(help_directories("").size(), 1u);  // the current directory alone
}

// The title screen looks in the current directory alone: a copy beside the program, which the
// help window looks for later, comes before an installed one.
TEST_F(HelpIndex, AtTheTitleScreenAnInstalledCopyWaitsForTheProgramsOwn) {
    HelpTempDir installed, beside;
    installed.write("QT74X.HLP", crlf({"!installed"}));
    beside.write("QT74X.HLP", crlf({"!beside"}));
    HELP_TABLES.install_dir = installed.path();
    std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());  // no help file here
    CMDEXE_CD[0] = '\0';
    make_helpkey();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(HELPINX.empty());
    EXPECT_EQ(HELP_TABLES.HELP_PATH, "");

    std::snprintf(CMDEXE_CD, sizeof CMDEXE_CD, "%s/", beside.path().c_str());
    make_helpkey();  // as the help window does when the tables are empty
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "beside");
}

// A program directory too long to be kept leaves CMDEXE_CD empty: the help window still finds
// the installed copy.
TEST_F(HelpIndex, WithoutTheProgramsDirectoryTheInstalledCopyIsFoundLater) {
    HelpTempDir installed;
    installed.write("QT74X.HLP", crlf({"!installed"}));
    HELP_TABLES.install_dir = installed.path();
    std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CMDEXE_CD[0] = '\0';
    make_helpkey();  // the title screen
    EXPECT_TRUE(HELPINX.empty());
    make_helpkey();  // the help window
    std::filesystem::current_path(cwd);
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "installed");
}

TEST_F(HelpIndex, AtTheTitleScreenTheCurrentDirectoryIsLookedIn) {
    dir.write("QT74X.HLP", crlf({"!here"}));
    std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CMDEXE_CD[0] = '\0';
    make_helpkey();
    std::filesystem::current_path(cwd);
    ASSERT_EQ(HELPINX.size(), 1u);
    EXPECT_EQ(HELPINX[0].key, "here");
    // Kept as a full path: the window finds the same file from any directory.
    EXPECT_EQ(HELP_TABLES.HELP_PATH,
              std::filesystem::canonical(dir.path()).string() + "/QT74X.HLP");
}

}  // namespace
