// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal of 24 rows shows the screen without its first line. That costs nothing only as
// long as no screen puts anything there but blanks and the channel screen's double frame line:
// every screen and pop-up of the editor, and the launcher, is opened here as a user would
// open it, and line 1 is looked at each time the program waits for a key.
#include <ostream>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "f_menu.h"
#include "platform/keycodes.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"

namespace {

// Notes the first time the program waits with something on line 1 other than blanks and the
// double frame line, or with the cursor shown there.
class FirstLineWatch : public platform::HeadlessBackend {
public:
    void present(const con::Screen& s) override {
        HeadlessBackend::present(s);
        if (!fault.empty()) return;
        for (const con::Cell& c : s.cells[0])
            if (c.ch != ' ' && c.ch != 0 && c.ch != 0xCD) fault = "line 1 drawn on\n";
        if (!(s.cursor_shape & 0x2000) && s.info.wintop + s.info.cury - 1 == 1)
            fault = "the cursor shown on line 1\n";
        if (!fault.empty()) fault += platform::screen_dump();
    }
    std::string fault;
};

struct Journey {
    const char* name;
    std::vector<platform::Key> keys;  // from the channel screen
    const char* shown;                // a text the screen reached shows
    bool vhf = false;                 // the VHF editor instead of the UHF one
};
void PrintTo(const Journey& j, std::ostream* os) {
    *os << j.name;
}

platform::Key ch(char c) {
    return {platform::key_for_char(static_cast<unsigned char>(c))};
}
platform::Key k(uint16_t word, bool shift = false) {
    return {word, shift};
}

std::vector<platform::Key> repeat(platform::Key key, int n) {
    return std::vector<platform::Key>(n, key);
}
std::vector<platform::Key> operator+(std::vector<platform::Key> a,
                                     const std::vector<platform::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Journey JOURNEYS[] = {
    {"ChannelScreen", {}, "F1/Help Info(H)"},
    {"HelpWindow", {k(key::F1)}, "[Help]"},
    {"HelpContents", {k(key::F1), k(key::F1)}, "[Enter]"},
    {"FileMenu", {k(key::F2)}, "Quit Editor(Q)"},
    {"FileSelector", {k(key::F2), ch('L')}, "*.741"},
    {"PathLineEditor", {k(key::F2), ch('L'), k(key::TAB)}, "*.741"},
    {"MakeDirectory", {k(key::F2), ch('L'), k(key::F2)}, "Dir Name"},
    {"SaveSelector", {k(key::F2), ch('S')}, "noname.741"},
    {"QuitQuestion", {k(key::F2), ch('Q')}, "Ending the frequency programming. OK?"},
    {"PrintQuestion", {k(key::F2), ch('P')}, "Printer ready?"},
    {"OptionMenu", {k(key::F3)}, "Auto Dialer(A)"},
    {"OptionScreen", {k(key::F3), ch('R')}, "Edit option data"},
    {"OptionHelp", {k(key::F3), ch('R'), k(key::F1)}, "[Help]"},
    {"AutoDialer", {k(key::F3), ch('A')}, "M9"},
    {"TransferMenu", {k(key::F4)}, "Read CH Data(R)"},
    {"TransferDialog", {k(key::F4), ch('W')}, "Then press the space bar on PC."},
    {"FrequencyEntry", {k(key::RIGHT), ch('4'), ch('1')}, "41"},
    {"ToneList", {k(key::RIGHT), k(key::RIGHT), k(key::ENTER)}, "67.0"},
    {"PriorityList", repeat(k(key::RIGHT), 7) + std::vector{k(key::ENTER)}, "Select ch"},
    {"FactoryScreen", {k(key::F8)}, "Edit factory data"},
    {"VhfFactoryScreen", {k(key::F8)}, "Edit factory data", true},
    {"AlignmentColumn", {k(key::F8), k(key::RIGHT, true)}, "Edit factory data"},
    {"HexDump", {k(key::F9)}, "0000"},
    {"TableScrolled", repeat(k(key::DOWN), 20) + repeat(k(key::PGDN), 3), " V   400.0000"},
};

class FirstLine : public ScreenTest, public ::testing::WithParamInterface<Journey> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::set_backend(&watch);
        // The help files in the start directory, where the title screen looks for them.
        for (const char* help : {"QT74X.HLP", "QT34X.HLP"})
            dir.write(help, dir.read(std::string(QTEDIT_SOURCE_DIR) + "/help/" + help));
    }
    TempDir dir;
    FirstLineWatch watch;
};

TEST_P(FirstLine, HoldsOnlyBlanksAndTheFrameLine) {
    const Journey& j = GetParam();
    if (j.vhf) use_family(VHF_PROFILE);
    watch.type(platform::key_for_char('x'));  // past the title screen
    std::vector<std::string> words{j.vhf ? "qt34x" : "qt74x", "/WORKBAY"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    start_editor(static_cast<int>(argv.size()), argv.data());
    for (const platform::Key& key : j.keys) watch.type(key.word, key.shift);
    EXPECT_THROW(main_loop(), platform::ScriptExhausted);
    EXPECT_TRUE(screen_has(j.shown)) << "the journey did not get there\n" << dump();
    EXPECT_TRUE(watch.fault.empty()) << watch.fault;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FirstLine, ::testing::ValuesIn(JOURNEYS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstLineLauncher, HoldsOnlyBlanks) {
    con::screen() = {};
    kbd::reset();
    FirstLineWatch watch;
    platform::set_backend(&watch);
    watch.type(0x0231);  // "1": the VHF editor, then the question again
    EXPECT_THROW(f_menu([](const char*) {}), platform::ScriptExhausted);
    EXPECT_NE(con::row_text(21).find("Exit : ESC KEY"), std::string::npos);
    EXPECT_EQ(watch.presents(), 2u);
    EXPECT_TRUE(watch.fault.empty()) << watch.fault;
    platform::set_backend(nullptr);
    kbd::reset();
}

}  // namespace
