// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>
#include <vector>

#include "help_fixture.h"
#include "helpsys/helpfile.h"
#include "support/screen_fixture.h"

namespace {

// Checks the help file reader against byte strings held in memory, without the help window or a
// file on disk. A test hands its bytes to open(), which sets up the shared READER state, and then
// calls read() to collect lines forwards or backwards. The position stays in READER between calls,
// so a second read() goes on where the first stopped, and many of the checks rest on that.
class HelpReaderTest : public ScreenTest {
protected:
    void TearDown() override {
        if (fp_) std::fclose(fp_);
        // The buffer goes before READER is cleared, since READER holds the pointer to it.
        free_load_buff();
        READER = {};
        ScreenTest::TearDown();
    }
    // Sets the reader on these bytes, from `start` on, as the help window does.
    void open(const std::string& bytes, int32_t start = 0) {
        // The stream reads straight from this memory, so the bytes are kept in a member that lives
        // as long as fp_.
        bytes_ = bytes;
        fp_ = fmemopen(bytes_.data(), bytes_.size(), "rb");
        ASSERT_NE(fp_, nullptr);
        ASSERT_EQ(get_load_buff(), 0);
        // FILE_TOP stays 0 even for a later start, which lets backward reading go past the
        // starting point.
        READER.FILE_TOP = 0;
        READER.FILE_PTR = start;
        READER.FILE_END = static_cast<int32_t>(bytes_.size());
        READER.BUFF_TOP = start;
        ASSERT_EQ(read_buff(fp_), 0);
    }
    // Up to n lines in one direction, as long as reading goes.
    std::vector<std::string> read(int dir, int n = 1 << 30, bool skip_hidden = false) {
        std::vector<std::string> lines;
        // Room for the 80 columns a line can fill, and the terminating NUL.
        char dp[81];
        while (n-- > 0) {
            // get_line passes over the lines beginning with "!", "/" or "%"; get_sysline returns
            // them too.
            int r = skip_hidden ? get_line(fp_, dp, dir) : get_sysline(fp_, dp, dir);
            if (r != 0) break;
            lines.push_back(dp);
        }
        return lines;
    }
    std::FILE* fp_ = nullptr;
    std::string bytes_;
};

using Lines = std::vector<std::string>;

TEST_F(HelpReaderTest, HowBytesAreShown) {
    std::string long300;
    for (int i = 0; i < 300; ++i) long300 += static_cast<char>('A' + i % 26);
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"tab in column 0", "\tX\r\n", {"        X"}},
        {"tabs to multiples of 8", "ab\tc\td\r\n", {"ab      c       d"}},
        {"control bytes as blanks", std::string("a\x01\x1b\rb\x7f\xb3\r\n"), {"a   b\x7f\xb3"}},
        {"300 characters: 79 shown, the 257th on as a line of its own",
         long300 + "\r\nnext\r\n",
         {long300.substr(0, 79), long300.substr(256), "next"}},
        {"at most 80 columns", std::string(10, '\t') + "\r\n", {std::string(80, ' ')}},
        {"LF alone is no line end", "aaa\nbbb\nccc\n", {"aaa bbb ccc "}},
        {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"a last line without CR LF", "one\r\ntwo", {"one", "two"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.bytes);
        EXPECT_EQ(read(1), c.lines);
        std::fclose(fp_);
        // Cleared so that TearDown does not close the same stream again.
        fp_ = nullptr;
    }
}

TEST_F(HelpReaderTest, HiddenLinesAreSkippedBothWays) {
    open(crlf({"!topic", "one", "/ comment", "%key %Title", "!next", "two"}));
    EXPECT_EQ(read(1, 1 << 30, true), (Lines{"one", "two"}));
    EXPECT_EQ(read(-1, 1 << 30, true), (Lines{"two", "one"}));
}

TEST_F(HelpReaderTest, BackwardsGivesTheLinesForwardsGaveAcrossWindowMoves) {
    // Some 30000 bytes of lines 0 to 70 long, so that the window moves several times and
    // line ends fall on its edges; each lead-in shifts the edges.
    for (int lead = 0; lead < 5; ++lead) {
        SCOPED_TRACE(lead);
        Lines lines;
        std::string bytes(lead, '.');
        bytes += "\r\n";
        lines.push_back(std::string(lead, '.'));
        for (int i = 0; bytes.size() < 30000; ++i) {
            // The number in front makes each line unique, so a lost or repeated one shows. The
            // dashes run through every length from 0 to 70 in mixed order: 0, 37, 3, 40 and so on.
            std::string l = std::to_string(i) + std::string((i * 37) % 71, '-');
            lines.push_back(l.substr(0, 79));
            bytes += l + "\r\n";
        }
        open(bytes);
        ASSERT_EQ(read(1), lines);
        EXPECT_EQ(READER.FILE_PTR, READER.FILE_END);
        Lines back = read(-1);
        ASSERT_EQ(back, Lines(lines.rbegin(), lines.rend()));
        EXPECT_EQ(READER.FILE_PTR, 0);
        char dp[81];
        EXPECT_EQ(get_sysline(fp_, dp, -1), -1);  // the start of the file

        // Forwards to the middle, back a little, forwards again: the same lines.
        int mid = static_cast<int>(lines.size()) / 2;
        read(1, mid);
        EXPECT_EQ(read(-1, 3), (Lines{lines[mid - 1], lines[mid - 2], lines[mid - 3]}));
        EXPECT_EQ(read(1, 4), (Lines{lines[mid - 3], lines[mid - 2], lines[mid - 1], lines[mid]}));
        std::fclose(fp_);
        fp_ = nullptr;
    }
}

TEST_F(HelpReaderTest, BackwardsOverALastLineWithoutCrLf) {
    open("one\r\ntwo\r\nthree");
    read(1);
    EXPECT_EQ(read(-1), (Lines{"three", "two", "one"}));
}

TEST_F(HelpReaderTest, StartingInTheMiddleOfTheFile) {
    std::string bytes = crlf({"before", "!topic", "first", "second"});
    // "before" and its CR LF take 8 bytes, so offset 8 is the "!" of the topic line.
    open(bytes, 8);
    EXPECT_EQ(read(1), (Lines{"!topic", "first", "second"}));
    EXPECT_EQ(read(-1), (Lines{"second", "first", "!topic", "before"}));
}

}  // namespace
