// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit as a user meets it on the command line: help, version, exit codes, messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string QTEDIT = QTEDIT_BUILD_DIR "/qtedit";

// Puts the program's path in front of the arguments as argv[0] and runs it in the test's temporary
// directory.
ProgramRun qtedit(const std::vector<std::string>& args, const TempDir& dir,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<std::string> argv = {QTEDIT};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir.path(), env);
}

// Splits at newlines, which are dropped. A last line without a newline still counts, an empty line
// gives an empty string, and empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

TEST(Qtedit, VersionIsTheProjects) {
    TempDir dir;
    ProgramRun r = qtedit({"--version"}, dir);
    EXPECT_EQ(r.status, 0);
    // QTEDIT_VERSION is joined to its neighbours by the compiler, so it must be defined as a
    // quoted string.
    EXPECT_EQ(r.out, "qtedit " QTEDIT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

// Every help text: on standard output, within 80 columns, exit 0; the overall help names
// every command.
TEST(Qtedit, HelpFitsEightyColumns) {
    TempDir dir;
    ProgramRun all = qtedit({"--help"}, dir);
    EXPECT_EQ(all.status, 0);
    std::vector<std::vector<std::string>> asks = {{"--help"}, {"-h"}, {"help"}};
    for (const char* c : {"ports", "check", "export", "import"}) {
        // The two spaces before and the one after the name look for an entry in the command list,
        // not for the word somewhere in a sentence.
        EXPECT_NE(all.out.find(std::string("  ") + c + " "), std::string::npos) << c;
        asks.push_back({c, "--help"});
        asks.push_back({"help", c});
    }
    // Help wins even behind an otherwise complete command: the output must begin with "Usage:",
    // not with a report on /dev/null.
    asks.push_back({"check", "--port", "/dev/null", "-h"});
    for (const auto& args : asks) {
        ProgramRun r = qtedit(args, dir);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
        EXPECT_EQ(r.out.substr(0, 14), "Usage: qtedit ") << args[0];
        // The limit is 79, which leaves the last of 80 columns free. size() counts bytes, so a
        // character of several bytes in UTF-8 would count more than once.
        for (const std::string& l : lines(r.out)) EXPECT_LE(l.size(), 79u) << l;
    }
    EXPECT_NE(qtedit({"check", "--help"}, dir).out.find("--com 1|2"), std::string::npos);
}

// A wrong command line: exit 2, nothing on standard output, one line on standard error.
struct Wrong {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> args;
    // Holds neither the "qtedit: " in front nor the newline at the end; the test adds both.
    const char* message;
};

class WrongCommandLine : public ::testing::TestWithParam<Wrong> {};

// Standard error is compared as a whole, so a usage text printed after the message would fail.
TEST_P(WrongCommandLine, IsAUsageError) {
    TempDir dir;
    ProgramRun r = qtedit(GetParam().args, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("qtedit: ") + GetParam().message + "\n");
}

// The message begins with the command's name once a command is recognised and with "usage" before
// that; the help it points to follows the same split. The function at the end names the tests,
// giving for example Cases/WrongCommandLine.IsAUsageError/BadCom.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongCommandLine,
    ::testing::Values(
        Wrong{"NoCommand", {}, "usage: a command is missing (see qtedit --help)"},
        Wrong{"UnknownCommand", {"frob"}, "usage: unknown command frob (see qtedit --help)"},
        Wrong{
            "UnknownOverallOption", {"--port"}, "usage: unknown option --port (see qtedit --help)"},
        Wrong{"UnknownOption",
              {"ports", "--all"},
              "ports: unknown option --all (see qtedit ports --help)"},
        Wrong{"FlagWithAValue",
              {"ports", "--json=yes"},
              "ports: --json takes no value (see qtedit ports --help)"},
        Wrong{"MissingValue",
              {"check", "--port"},
              "check: --port needs a value (see qtedit check --help)"},
        Wrong{"BadCom",
              {"check", "--com", "3"},
              "check: --com is 1 or 2, not 3 (see qtedit check --help)"},
        Wrong{"BadSpeed",
              {"check", "--speed=4800"},
              "check: --speed is 9600 or 2400, not 4800 (see qtedit check --help)"},
        Wrong{"PortTwice",
              {"check", "--port", "/dev/ttyUSB0", "--com", "1"},
              "check: --port and --com name the port twice: give one of them (see qtedit check "
              "--help)"},
        Wrong{"StrayArgument",
              {"check", "/dev/ttyUSB0"},
              "check: unexpected argument /dev/ttyUSB0 (see qtedit check --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Output that could not be written ends with status 4, whatever the command.
TEST(Qtedit, AWriteErrorOnStandardOutputIsExitFour) {
    // On Linux each write to /dev/full fails with "No space left on device", which stands in for a
    // full disk.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    dir.mkdir("sys");  // a machine without serial ports: ports --json writes "[]"
    for (const std::string& args :
         {"--help", "--version", "help read", "read --help", "ports --json"}) {
        // The shell takes the argument after the script as $0, so the program's path arrives
        // quoted and may contain spaces. args is pasted in unquoted so that "help read" splits
        // into two words. exec replaces the shell, which makes the status qtedit's own, and only
        // standard output is redirected, so the message can still be read from r.err.
        ProgramRun r = run_program({"/bin/sh", "-c", "exec \"$0\" " + args + " >/dev/full", QTEDIT},
                                   dir.path(), {{"QTEDIT_SYSROOT", dir / "sys"}});
        EXPECT_EQ(r.status, 4) << args;
        EXPECT_NE(r.err.find("qtedit: standard output: No space left on device\n"),
                  std::string::npos)
            << args << ": " << r.err;
    }
}

}  // namespace
