// SPDX-License-Identifier: GPL-3.0-or-later
// The lines the transfer window gives a port that could not be opened.
#include "trans/open_error_lines.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t WIDTH = 68;  // the transfer window's
const std::string NOENT =
    ": No such file or directory (is the cable plugged in? check the "
    "port's device path)";

struct Case {
    const char* name;
    std::string path;
    std::string detail;  // what follows the path
    std::vector<std::string> lines;
};

std::string by_id(size_t length) {
    std::string p = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_";
    while (p.size() + 12 < length) p += 'A';
    return p + "-if00-port0";
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.path << c.detail;
}

class OpenErrorLines : public ::testing::TestWithParam<Case> {};

TEST_P(OpenErrorLines, LayOut) {
    const Case& c = GetParam();
    std::vector<std::string> lines = open_error_lines(c.path + c.detail, c.path, WIDTH);
    EXPECT_EQ(lines, c.lines);
    ASSERT_LE(lines.size(), 2u);
    EXPECT_LE(lines[0].size(), WIDTH);
    if (lines.size() == 2) {
        EXPECT_LE(lines[1].size(), WIDTH - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenErrorLines,
    ::testing::Values(
        // Short enough for one line; one that would fill the window's last cell takes two.
        Case{
            "OneLine", "/dev/ttyUSB0", ": Permission denied", {" /dev/ttyUSB0: Permission denied"}},
        Case{"TwoLinesAtABlank",
             "/dev/ttyUSB0",
             NOENT,
             {" /dev/ttyUSB0: No such file or directory (is the cable plugged in?",
              " check the port's device path)"}},
        // Too long for two lines as it is: the path gives way in its middle, as much of it
        // kept as fits, and the hint stays whole.
        Case{"LongPathShortenedInTheMiddle",
             by_id(70),
             NOENT,
             {" /dev/serial/by-id/usb-FT...AAAAAAAAAAAA-if00-port0: No such file or",
              " directory (is the cable plugged in? check the port's device path)"}},
        Case{"PathLongerThanALine",
             by_id(200),
             ": Device or resource busy (in use by minicom, pid 4242)",
             {" /dev/serial/by-id/usb-FTDI_FT232...AAAAAAAAAAAAAAAAAAAA-if00-port0:",
              " Device or resource busy (in use by minicom, pid 4242)"}},
        // Blanks in the path count as places to break like any other.
        Case{"BlankInThePath",
             "/home/ann/my radios/cable",
             ": Permission denied (join the group that owns the port, often dialout)",
             {" /home/ann/my radios/cable: Permission denied (join the group that",
              " owns the port, often dialout)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reason and hint that cannot fit even without the path are cut, never scrolled.
TEST(OpenErrorLinesCut, TooLongEvenWithoutThePath) {
    std::string detail = ": " + std::string(150, 'x');
    std::vector<std::string> lines = open_error_lines("/dev/ttyS0" + detail, "/dev/ttyS0", WIDTH);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), WIDTH);
    EXPECT_EQ(lines[1].size(), WIDTH - 1);
}

}  // namespace
