// SPDX-License-Identifier: GPL-3.0-or-later
// The channel page of the printout and the Print item that prints both pages.
#include "cedit/printout.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "common/common.h"
#include "support/print_file.h"
#include "support/process_groups.h"

namespace {

// A line of 80 columns with the texts at their 1-based columns.
std::string line_at(std::vector<std::pair<int, std::string>> texts) {
    // Each text replaces as many blanks as it has characters, which keeps the line at 80 columns.
    // A text must therefore end by column 80, or the line would grow.
    std::string s(80, ' ');
    for (auto& [x, t] : texts) s.replace(x - 1, t.size(), t);
    return s + "\n";
}

// A channel line: the twelve cells at the columns of the channel screen.
std::string channel(const std::vector<std::string>& cells) {
    // There are twelve positions, so at most twelve cells may be passed; with fewer, the rest of
    // the line stays blank.
    static const int X[12] = {2, 6, 16, 24, 30, 36, 42, 47, 53, 63, 71, 76};
    std::vector<std::pair<int, std::string>> texts;
    for (size_t i = 0; i < cells.size(); ++i) texts.push_back({X[i], cells[i]});
    return line_at(texts);
}

std::string two(int n) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

// An unused channel keeps its number and shows dashes in the other eleven cells, each as wide as
// that column's placeholder.
std::string empty_channel(int n) {
    return channel({two(n), "---.----", "---.-", "----", "---", "---", "---", "---", "---.----",
                    "---.-", "---", "---"});
}

// Uses the same columns as channel(), so each heading stands over its cells. A heading in two
// parts, such as Dsp over Ch, repeats its column in both lines.
const std::string HEADINGS = line_at({{2, "Dsp"},
                                      {16, "CTCSS"},
                                      {24, "SQL"},
                                      {36, "SCAN"},
                                      {47, "PRI"},
                                      {63, "CTCSS"},
                                      {71, "Tx"}}) +
                             line_at({{2, "Ch"},
                                      {6, "Rx Freq."},
                                      {16, "Decoder"},
                                      {24, "Type"},
                                      {30, "BCLO"},
                                      {36, "Skip"},
                                      {42, "BS"},
                                      {47, "Scan"},
                                      {53, "Tx Freq."},
                                      {63, "Encoder"},
                                      {71, "Pwr"},
                                      {76, "ANI"}});

// The file name goes in uncut and without padding, so the header is right for a name of any
// length. The last rule is 12 characters of text plus 67 dashes, 79 columns in all.
std::string page_header(const std::string& file) {
    return "--- QT-741 CH Data Editor Version 1.22 ----------------------------------------\n\n"
           " File Name: " +
           file + "\n\n\n--- CH data " + std::string(67, '-') + "\n\n";
}

// The channel page of a table with the given lines for rows 0..41.
std::string channel_page(const std::string& file, const std::vector<std::string>& rows) {
    // The form feed ends the page. Since tests compare the whole text, a missing row, an extra row
    // or a lost page end shows up as a difference.
    std::string s = page_header(file) + HEADINGS;
    for (const std::string& r : rows) s += r;
    return s + "\n\f";
}

// The table right after start-up: channel 00, CAL and VFO at the band's lower edge.
std::vector<std::string> startup_rows(const char* sql = "Nois", const char* ani = "off") {
    // Gives 42 lines in table order: 00, the empty rows 01 to 39, then C and V. CAL and VFO have
    // dashes under Skip, where channel 00 has a setting. The two parameters stand for the cells
    // that differ on the first variant.
    std::vector<std::string> rows;
    auto in_use = [&](const std::string& name, const char* skip) {
        return channel({name, "400.0000", "off  ", sql, "off", skip, "off", "off", "400.0000",
                        "off  ", "Hi ", ani});
    };
    rows.push_back(in_use("00", "off"));
    for (int n = 1; n <= 39; ++n) rows.push_back(empty_channel(n));
    rows.push_back(in_use("C ", "---"));
    rows.push_back(in_use("V ", "---"));
    return rows;
}

class Printout : public PrintFileTest {
protected:
    // The title and file name set here are the ones page_header() expects to find on paper.
    void SetUp() override {
        PrintFileTest::SetUp();
        std::strcpy(TOP_TITLE, "QT-741 CH Data Editor");
        EDITNAME = "noname.741";
        init_chdata();
        start_box();
        edit_title();
        dsp_com_data();
        dsp_chall(0);
    }
};

}  // namespace

TEST_F(Printout, EmptyTableAfterStartUp) {
    EXPECT_EQ(print_allch(), 0);
    EXPECT_EQ(printed_text(), channel_page("noname.741", startup_rows()));
    // The window is left on its last painting, rows 25 to 41.
    EXPECT_ROW(7, 2, "25");
    EXPECT_ROW(23, 2, "V ");
}

TEST_F(Printout, FilledTable) {
    // Row 5 moves nearly every field away from its default, so that each column prints its other
    // form. Tone index 0 prints as 67.0 and 49 as 254.1, the squelch code 23 gets a leading zero,
    // and a priority channel of CH_CAL prints as a name instead of a number.
    chblock& a = CHDATA[5];
    a.delete_ = 0;
    a.rxfq = 433125000;
    a.tdec = 1;
    a.tdecfq = 0;
    a.sqltype = 1;
    a.dsqcode = 23;
    a.bclo = 1;
    a.skip = 1;
    a.prisw = 1;
    a.prich = CH_CAL;
    a.txfq = 438125000;
    a.tenc = 1;
    a.tencfq = 49;
    a.txpow = 1;
    a.pttid = 1;
    chblock& b = CHDATA[20];
    b.delete_ = 0;
    // 446.00625 MHz has one digit more than the column shows and prints as 446.0062, not 446.0063.
    b.rxfq = 446006250;
    // With transmission inhibited, the transmit frequency gives way to a text, and the encoder,
    // power and ANI cells turn into dashes.
    b.txinh = 1;
    b.save = 1;
    b.prisw = 1;
    b.prich = 7;
    // The last ordinary channel, next to CAL in the table. Its power value 2 prints as Mid, beside
    // 1 for Low and the default 0 for Hi.
    chblock& c = CHDATA[39];
    c.delete_ = 0;
    c.rxfq = 511995000;
    c.txfq = 400000000;
    c.txpow = 2;

    // Starts from the untouched table and replaces three lines, so the other 39 are also checked
    // for not having changed.
    std::vector<std::string> rows = startup_rows();
    rows[5] = channel({"05", "433.1250", " 67.0", "023 ", "on ", "on ", "off", "CAL", "438.1250",
                       "254.1", "Low", "on "});
    rows[20] = channel({"20", "446.0062", "off  ", "Nois", "off", "off", "on ", "07 ", "Tx off  ",
                        "---.-", "---", "---"});
    rows[39] = channel({"39", "511.9950", "off  ", "Nois", "off", "off", "off", "off", "400.0000",
                        "off  ", "Mid", "off"});
    EXPECT_EQ(print_allch(), 0);
    EXPECT_EQ(printed_text(), channel_page("noname.741", rows));
}

TEST_F(Printout, FirstVariantDashesInSquelchAndPttIdColumns) {
    QT740SW = 1;
    std::strcpy(TOP_TITLE, "QT-741 CH Data Editor");  // the title is the caller's business
    EXPECT_EQ(print_allch(), 0);
    // Only the rows in use differ from the normal page, because the empty ones have dashes in
    // these columns anyway.
    EXPECT_EQ(printed_text(), channel_page("noname.741", startup_rows("----", "---")));
}

TEST_F(Printout, LongFileNamePrintsWhole) {
    // 12 characters of directory, 184 of name and 4 of extension make 200, far more than the 80
    // columns of a line. The page must carry it on one line and keep its layout below.
    std::string name = "/home/radio/" + std::string(184, 'n') + ".741";
    ASSERT_EQ(name.size(), 200u);
    EDITNAME = name.c_str();
    EXPECT_EQ(print_allch(), 0);
    EXPECT_EQ(printed_text(), channel_page(name, startup_rows()));
}

TEST_F(Printout, PrintItemPrintsBothPagesInOrder) {
    CURSOR.cmdo = 10;
    dsp_chall(10);
    type_text("y");
    EXPECT_EQ(print_data(), 0);
    std::string out = printed_text();
    // The first form feed separates the two pages: options and dialer come before it, and what
    // follows must be exactly the channel page with a form feed of its own at the end.
    size_t ff = out.find('\f');
    ASSERT_NE(ff, std::string::npos);
    EXPECT_EQ(out.compare(0, 4, "--- "), 0);
    EXPECT_NE(out.substr(0, ff).find("--- Option data "), std::string::npos);
    EXPECT_NE(out.substr(0, ff).find("--- Auto dialer "), std::string::npos);
    EXPECT_EQ(out.substr(ff + 1), channel_page("noname.741", startup_rows()));
    EXPECT_EQ(out.back(), '\f');
    // The table is painted again where the user was.
    EXPECT_ROW(7, 2, "10");
    // The one answer was all the keys it needed; a successful print shows no message to dismiss.
    EXPECT_TRUE(term.script_done());
}

TEST_F(Printout, ControlCharactersOfTheFileNameNeverBreakThePage) {
    // A form feed or line feed in the name would end a page or a line of the printout: they
    // are blanks, as every other control character of the name is.
    EDITNAME = "/data/a\fb\nc\x1b\x7f.741";
    type_text("y");
    EXPECT_EQ(print_data(), 0);
    std::string out = printed_text();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2) << out;
    EXPECT_NE(out.find("   File Name: /data/a b c  .741\n\n\n"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.find('\f') + 1), channel_page("/data/a b c  .741", startup_rows()));
}

TEST_F(Printout, PrintItemAnsweredNo) {
    type_text("n");
    EXPECT_EQ(print_data(), 1);
    EXPECT_EQ(printed_text(), "<none>");
}

TEST_F(Printout, PrinterNotReady) {
    // Three ways to fail: a file in a directory that does not exist, a file that cannot be created
    // under /proc, and a command the shell cannot find.
    const std::string settings[] = {dir + "/missing/printer.txt", "/proc/qtedit-printer",
                                    "|qtedit-no-such-command"};
    for (const std::string& s : settings) {
        use_printer(s);
        type_text("y");
        try {
            print_data();
            FAIL() << s << ": the message should wait for a key";
        } catch (const platform::ScriptExhausted&) {
        }
        EXPECT_NE(dump().find("Printer not ready!! Please try again."), std::string::npos) << s;

        // The second round adds Enter to dismiss the message. Only then does print_data return,
        // and its 1 is the same result as for an answer of no.
        con::screen() = {};
        start_box();
        type_text("y");
        type(key::ENTER);
        EXPECT_EQ(print_data(), 1) << s;
        EXPECT_TRUE(term.script_done());
    }
    // A failed print must not create the missing directory to make the path work.
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
}

TEST_F(Printout, AFailedOptionPageStopsThePrint) {
    // Ready when asked, but every job fails: nothing comes out and the user is told.
    use_printer("|cat >>" + printed + "; exit 1");
    type_text("y");
    type(key::ENTER);
    EXPECT_EQ(print_data(), 1);
    EXPECT_EQ(printed_text().find("CH data"), std::string::npos);
}

// ---------------------------------------------------------------- a printer that does not answer

namespace {

// The console of a test whose print command notes its process group in a file: the keys
// meant for the busy wait are handed over only once the command runs, and the screen is kept
// as it stood then.
class BusyWatch : public platform::HeadlessBackend {
public:
    void watch_group_in(std::string group_file) { group_file_ = std::move(group_file); }
    // A call without descriptors is an ordinary wait for a key and goes straight to the base
    // class. A call with descriptors is the busy wait: until the command has noted its group, it
    // returns without keys, and the caller has to come round again.
    void wait_events(int timeout_ms, std::deque<platform::Key>& keys,
                     std::span<pollfd> watch) override {
        if (!watch.empty() && group_in(group_file_) == 0) {
            // Waits on the caller's own descriptors, so activity there still ends the wait early,
            // and the 20 ms limit keeps the retries from spinning.
            poll(watch.data(), watch.size(), 20);
            return;
        }
        if (!watch.empty() && !seen) {
            // Copied before the key is handed over, because the key closes the box. Only the first
            // such wait is kept until a test clears the flag.
            while_busy = con::screen();
            seen = true;
        }
        HeadlessBackend::wait_events(timeout_ms, keys, watch);
    }
    bool seen = false;
    con::Screen while_busy;

private:
    std::string group_file_;
};

class PrinterThatDoesNotAnswer : public Printout {
protected:
    // The base class goes first: it creates the directory and installs its own console, which is
    // then replaced by the watching one. From here on keys have to be queued through watch, not
    // through the fixture's helpers.
    void SetUp() override {
        Printout::SetUp();
        group_file = dir + "/group";  // the fixture's directory exists from here on
        watch.watch_group_in(group_file);
        platform::set_backend(&watch);
        // exec puts sleep in place of the shell, so it runs in the process group just noted. It
        // lasts far longer than a test should, so an early end means that it was stopped.
        use_printer("|" + note_group(group_file) + "; exec sleep 30");
    }
    void TearDown() override {
        // The environment belongs to the whole test program, so a limit set by one test must not
        // reach the next.
        unsetenv("QTEDIT_PRN_TIMEOUT");
        Printout::TearDown();
    }
    std::string group_file;
    BusyWatch watch;
};

// The row of the screen that holds `text`, or 0.
int row_with(const std::string& text) {
    for (int y = 1; y <= con::HEIGHT; ++y)
        if (con::row_text(y).find(text) != std::string::npos) return y;
    return 0;
}

}  // namespace

TEST_F(PrinterThatDoesNotAnswer, EscOrF4GivesTheChannelScreenBackAtOnce) {
    for (uint16_t k : {key::ESC, key::F4}) {
        // A group left from the first pass would look like a running command, and the key would be
        // handed over before the new one had started.
        std::remove(group_file.c_str());
        CURSOR.cmdo = 10;
        dsp_chall(10);
        watch.seen = false;
        std::string bar_before = row(25);
        watch.type_text("y");
        // The answer is for the question, while the second key is held back until the print is
        // under way.
        watch.type_while_busy(k);
        EXPECT_EQ(print_data(), 1);
        EXPECT_TRUE(watch.script_done()) << "no message waits for a key";
        EXPECT_TRUE(group_gone(group_in(group_file)));
        ASSERT_TRUE(watch.seen);
        // row() reads the live console, so the saved picture is put in its place for two checks
        // and then the final screen is restored for the rest.
        con::Screen shown = con::screen();
        con::screen() = watch.while_busy;
        EXPECT_EQ(row(13, 27, 52), "Printing ... (Esc cancels)") << dump();
        EXPECT_EQ(row(25, 61, 79), " F4/Cancel         ");
        con::screen() = shown;
        EXPECT_ROW(7, 2, "10");  // the table as the user left it
        EXPECT_EQ(row(25), bar_before);
        EXPECT_EQ(printed_text(), "<none>");
    }
}

TEST_F(PrinterThatDoesNotAnswer, TheTimeLimitEndsItAndTheUserIsToldWhy) {
    // One second is enough for the command to start and note its group, and short enough for it to
    // be ended while still asleep.
    setenv("QTEDIT_PRN_TIMEOUT", "1", 1);
    watch.type_text("y");
    EXPECT_THROW(print_data(), platform::ScriptExhausted);  // the message waits for its key
    // The whole group has to be gone, so that no sleeping command is left behind after the
    // message.
    EXPECT_TRUE(group_gone(group_in(group_file)));
    int y = row_with("Printer not ready!! Please try again.");
    ASSERT_GT(y, 0) << dump();
    EXPECT_NE(row(y + 1).find("The print command did not finish within 1 s and was ended"),
              std::string::npos)
        << dump();
}

TEST_F(Printout, TheReasonStandsUnderTheNotReadyMessage) {
    // The reason comes from three places: the shell, the attempt to open the file, and the
    // command's own error output, which is put after its exit status.
    const std::pair<std::string, std::string> cases[] = {
        {"|qtedit-no-such-command", "qtedit-no-such-command: command not found"},
        {dir + "/missing/printer.txt", dir + "/missing/printer.txt: No such file or directory"},
        {"|cat >/dev/null; echo 'lp: Error - printer off' >&2; exit 1",
         "The print command ended with exit status 1: lp: Error - printer off"},
    };
    for (const auto& [setting, why] : cases) {
        use_printer(setting);
        con::screen() = {};
        // The previous case ended at a message still waiting for its key, so the keyboard starts
        // afresh.
        kbd::reset();
        type_text("y");
        EXPECT_THROW(print_data(), platform::ScriptExhausted) << setting;
        int y = row_with("Printer not ready!! Please try again.");
        ASSERT_GT(y, 0) << dump();
        // The reason is expected to begin in the same column as the message above it, so the
        // column is looked up and not fixed.
        size_t x = row(y).find("Printer not ready!!");
        const size_t shown = std::min<size_t>(why.size(), 40);  // a long one goes on below
        EXPECT_EQ(row(y + 1).substr(x, shown), why.substr(0, shown)) << dump();
    }
}

// A command that fails after a megabyte on its error output, in lines or in one long line: its
// last words, where the reason is, stand whole in the box.
TEST_F(Printout, TheBoxShowsTheLastWordsOfAFailedCommand) {
    const std::string chatter[] = {"yes 'a line of chatter' | head -n 60000",
                                   "head -c 1000000 /dev/zero | tr '\\0' x"};
    for (const std::string& c : chatter) {
        use_printer("|cat >/dev/null; " + c + " >&2; echo LAST-LINE >&2; exit 1");
        con::screen() = {};
        kbd::reset();
        type_text("y");
        EXPECT_THROW(print_data(), platform::ScriptExhausted) << c;
        ASSERT_GT(row_with("Printer not ready!! Please try again."), 0) << dump();
        EXPECT_GT(row_with("LAST-LINE"), 0) << c << dump();
    }
}
