// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit dump and diff, and what every radio command checks before it touches a radio: the
// command line, the data file, the model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "radio/codec.h"
#include "radio/data_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string QTEDIT = QTEDIT_BUILD_DIR "/qtedit";

ProgramRun qtedit(const std::vector<std::string>& args, const TempDir& dir) {
    std::vector<std::string> argv = {QTEDIT};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir.path());
}

std::string file_of(const radio::RadioData& d, radio::Family family = radio::Family::uhf) {
    radio::DataFile f = radio::encode_data_file(radio::encode(d, family));
    return std::string(f.begin(), f.end());
}

radio::RadioData programmed() {
    radio::RadioData d = radio::initial_data(radio::Family::uhf);
    for (int ch : {3, 12}) {
        d.channels[ch].delete_ = 0;
        d.channels[ch].rxfq = d.channels[ch].txfq = 435500000;
    }
    d.dialer[2].dialcnt = 3;
    d.dialer[2].dialdt[0] = 1;
    return d;
}

// Every command's help: on standard output, in 80 columns; the radio commands list the port
// options, the commands that read files name --model.
TEST(QteditCommands, EveryHelpFitsAndNamesItsOptions) {
    TempDir dir;
    for (const qtedit::Command* c : qtedit::commands()) {
        ProgramRun r = qtedit({c->name, "--help"}, dir);
        EXPECT_EQ(r.status, 0) << c->name;
        EXPECT_EQ(r.err, "") << c->name;
        std::istringstream in(r.out);
        for (std::string l; std::getline(in, l);) EXPECT_LE(l.size(), 79u) << c->name << ": " << l;
        EXPECT_EQ(r.out.find("--port DEVICE") != std::string::npos, c->port_options) << c->name;
    }
    for (const char* c : {"read", "write", "verify", "dump", "diff"})
        EXPECT_NE(qtedit({c, "--help"}, dir).out.find("--model 740|741|340|341"), std::string::npos)
            << c;
    EXPECT_NE(qtedit({"--help"}, dir).out.find("~/.local/state/qtedit/backups"), std::string::npos);
}

struct Refused {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

class RefusedBeforeTheRadio : public ::testing::TestWithParam<Refused> {};

// Nothing here reaches a port (there is none at /nonexistent): the command line and the file
// are looked at first.
TEST_P(RefusedBeforeTheRadio, WithItsMessage) {
    TempDir dir;
    dir.write("site.741", file_of(programmed()));
    dir.write("radio.img", file_of(programmed()));
    std::string damaged = file_of(programmed());
    damaged.back() ^= 1;
    dir.write("damaged.741", damaged);
    dir.write("short.741", "RI618");
    dir.mkdir("folder");
    ProgramRun r = qtedit(GetParam().args, dir);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("qtedit: ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeTheRadio,
    ::testing::Values(
        Refused{"ReadWithoutFile",
                {"read", "--port", "/nonexistent"},
                2,
                "read: a data file is missing (see qtedit read --help)"},
        Refused{"ReadTwoFiles",
                {"read", "a.741", "b.741"},
                2,
                "read: unexpected argument b.741 (see qtedit read --help)"},
        Refused{"ReadIntoAMissingDirectory",
                {"read", "--port", "/nonexistent", "no/a.741"},
                4,
                "no/a.741: cannot be written: no: No such file or directory"},
        Refused{"ReadIntoADirectory",
                {"read", "--port", "/nonexistent", "folder"},
                4,
                "folder: cannot be written: Is a directory"},
        Refused{"ReadBelowAFile",
                {"read", "--port", "/nonexistent", "site.741/a.741"},
                4,
                "site.741/a.741: cannot be written: site.741: Not a directory"},
        Refused{"ReadEmptyName",
                {"read", "--port", "/nonexistent", ""},
                2,
                "read: an empty file name (see qtedit read --help)"},
        Refused{"DiffEmptyNameAfterDashes",
                {"diff", "site.741", "--", ""},
                2,
                "diff: an empty file name (see qtedit diff --help)"},
        Refused{"VerifyWithoutModel",
                {"verify", "--port", "/nonexistent", "radio.img"},
                2,
                "verify: radio.img: the radio cannot be told from the file's name; give "
                "--model 740, 741, 340 or 341 (see qtedit verify --help)"},
        Refused{"WriteVerifyWithoutModel",
                {"write", "--verify", "radio.img"},
                2,
                "write: radio.img: the radio cannot be told from the file's name; give "
                "--model 740, 741, 340 or 341 (see qtedit write --help)"},
        Refused{"BadModel",
                {"dump", "--model", "742", "site.741"},
                2,
                "dump: --model takes 740, 741, 340 or 341, not \"742\" (see qtedit dump --help)"},
        Refused{"RepeatTakesNoValue",
                {"write", "--repeat=3", "site.741"},
                2,
                "write: --repeat takes no value (see qtedit write --help)"},
        Refused{"WriteDamagedFile",
                {"write", "--port", "/nonexistent", "damaged.741"},
                4,
                "damaged.741: damaged data file (its checksum is wrong)"},
        Refused{"VerifyShortFile",
                {"verify", "--port", "/nonexistent", "short.741"},
                4,
                "short.741: not a data file (5 bytes, not 1694)"},
        Refused{"DumpMissingFile", {"dump", "gone.741"}, 4, "gone.741: no such data file"},
        Refused{"DiffOneFile",
                {"diff", "site.741"},
                2,
                "diff: two data files are needed (see qtedit diff --help)"},
        Refused{"DiffDamagedFile",
                {"diff", "site.741", "damaged.741"},
                4,
                "damaged.741: damaged data file (its checksum is wrong)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names from elsewhere (archives, other systems) may hold bytes a terminal acts on: in the
// messages such a name is written as the shell's $'...' quoting writes it, so that the message
// stays one line and nothing in it reaches the terminal; any other name stays as it is.
INSTANTIATE_TEST_SUITE_P(
    NamesThatActOnATerminal, RefusedBeforeTheRadio,
    ::testing::Values(
        Refused{"LineFeedAndEscape",
                {"dump", "a\nb\x1b[31m.741"},
                4,
                "$'a\\nb\\e[31m.741': no such data file"},
        Refused{"BackslashInAPlainName", {"dump", "a\\n.741"}, 4, "a\\n.741: no such data file"},
        Refused{"LooksQuoted", {"dump", "$'q.741"}, 4, "$'$\\'q.741': no such data file"},
        Refused{"NotUtf8AndC1",
                {"dump", "caf\xe9-caf\xc3\xa9\xc2\x9b.741"},
                4,
                "$'caf\\xe9-caf\xc3\xa9\\xc2\\x9b.741': no such data file"},
        Refused{"DirectoryOfAFile",
                {"read", "--port", "/nonexistent", "no\x7f/\t.741"},
                4,
                "$'no\\x7f/\\t.741': cannot be written: $'no\\x7f': No such file or directory"},
        Refused{"InAUsageMessage",
                {"read", "a.741", "b\b\r.741"},
                2,
                "read: unexpected argument $'b\\b\\r.741' (see qtedit read --help)"},
        Refused{"AnOptionsValue",
                {"write", "--speed", "96\x1b[2J", "site.741"},
                2,
                "write: --speed is 9600 or 2400, not $'96\\e[2J' (see qtedit write --help)"},
        Refused{"APortThatCannotBeOpened",
                {"read", "--port", "/nonexistent\a", "site.741"},
                3,
                "$'/nonexistent\\a': cannot open: No such file or directory (is the cable "
                "plugged in? check the port's device path)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QteditDiff, NamesWhatDiffersAsTheEditorShowsIt) {
    TempDir dir;
    radio::RadioData a = programmed(), b = programmed();
    b.channels[3].rxfq = 435512500;  // the receive frequency alone
    b.channels[12].delete_ = 1;      // a channel taken out
    b.channels[12].dsqcode = 0;      // unchanged as far as anyone can see
    b.options.TUSTEP = 2;            // 12.5 kHz
    b.options.DTMF1ST = 1;           // a row the QT-740 does not have
    b.dialer[2].dialdt[0] = 9;
    b.factory.SERINO = 42;  // only with --factory
    radio::Image ib = radio::encode(b, radio::Family::uhf);
    ib[radio::CHANNEL_BLOCK.at(20) + 31] = 0x5A;  // a byte no setting reads, of an empty channel
    radio::DataFile fb = radio::encode_data_file(ib);
    dir.write("a.741", file_of(a));
    dir.write("b.741", std::string(fb.begin(), fb.end()));
    dir.write("b.740", std::string(fb.begin(), fb.end()));

    ProgramRun r = qtedit({"diff", "a.741", "b.741"}, dir);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "option Tuning step: 5KHz -> 12.5KHz\n"
              "option DTMF 1st digit: 60ms -> 80ms\n"
              "channel 03 Rx Freq.: 435.5000 -> 435.5125\n"
              "channel 12: in use -> empty\n"
              "channel 20: bytes no setting shows differ at 0x2FF\n"
              "dialer M3: 100 -> 900\n");
    // A list of differences that could not be written is no answer.
    ProgramRun full = run_program(
        {"/bin/sh", "-c", "exec \"$0\" diff a.741 b.741 >/dev/full", QTEDIT}, dir.path());
    EXPECT_EQ(full.status, 4);
    EXPECT_EQ(full.err, "qtedit: standard output: No space left on device\n");

    // The QT-740 lacks the row and the auto dialer: still named, with a note.
    r = qtedit({"diff", "--model", "740", "a.741", "b.741"}, dir);
    EXPECT_NE(r.out.find("option DTMF 1st digit: 60ms -> 80ms (not shown for the QT-740)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("dialer M3: 100 -> 900 (not shown for the QT-740)\n"), std::string::npos);
    EXPECT_NE(r.out.find("option Tuning step: 5KHz -> 12.5KHz\n"), std::string::npos);
    dir.write("a.img", file_of(a));
    EXPECT_EQ(qtedit({"diff", "--model", "740", "a.741", "b.741"}, dir).out,
              qtedit({"diff", "a.img", "b.740"}, dir).out)
        << "the second file's extension names the model when the first has none";

    r = qtedit({"diff", "--factory", "a.741", "b.741"}, dir);
    EXPECT_NE(r.out.find("\nfactory Serial No.: 000000 -> 000042\n"), std::string::npos) << r.out;

    r = qtedit({"diff", "a.741", "a.741"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// Bytes no setting shows, differing in more than one record (the empty channels of a file that
// went through a CSV list, cleared by the import): counted in one line, each listed with --all.
TEST(QteditDiff, BytesNoSettingShowsAreCountedInOneLine) {
    TempDir dir;
    radio::RadioData changed = programmed();
    changed.channels[3].rxfq = 435512500;  // and one value that shows, after them
    radio::Image a = radio::encode(programmed(), radio::Family::uhf);
    radio::Image b = radio::encode(changed, radio::Family::uhf);
    for (int ch : {20, 21, 22, 25, 40}) b[radio::CHANNEL_BLOCK.at(ch) + 31] ^= 0x5A;
    b[radio::DIAL_BLOCK.at(6) + 23] ^= 1;
    b[radio::OPTION_BLOCK.offset + 15] ^= 1;  // the first of them: the line goes in its place
    for (auto [name, image] : {std::pair{"a.741", &a}, std::pair{"b.741", &b}}) {
        radio::DataFile f = radio::encode_data_file(*image);
        dir.write(name, std::string(f.begin(), f.end()));
    }
    ProgramRun r = qtedit({"diff", "a.741", "b.741"}, dir);
    EXPECT_EQ(r.status, 1) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> out;
    for (std::string l; std::getline(lines, l);) out.push_back(l);
    ASSERT_EQ(out.size(), 2u) << r.out;
    EXPECT_EQ(out[0],
              "4 channels (20-22, 25), dialer M7, options, CAL: bytes no setting shows differ "
              "(--all lists them)");
    EXPECT_EQ(out[1], "channel 03 Rx Freq.: 435.5000 -> 435.5125");

    r = qtedit({"diff", "--all", "a.741", "b.741"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(out[1] + "\n"), std::string::npos) << r.out;
    for (const char* each : {"channel 20: bytes no setting shows differ at 0x2FF\n",
                             "channel 25: bytes no setting shows differ at 0x39F\n",
                             "CAL: bytes no setting shows differ at 0x57F\n",
                             "dialer M7: bytes no setting shows differ at 0x"})
        EXPECT_NE(r.out.find(each), std::string::npos) << each << r.out;
    std::istringstream all(r.out);
    int n = 0;
    for (std::string l; std::getline(all, l);) ++n;
    EXPECT_EQ(n, 8);
}

// The factory rows are the family's: the VHF family has no reset frequency, so its four bytes
// are no setting there, while the UHF family names it.
TEST(QteditDiff, FactoryRowsOfTheFamily) {
    TempDir dir;
    for (radio::Family family : {radio::Family::uhf, radio::Family::vhf}) {
        radio::Image a = radio::encode(radio::initial_data(family), family), b = a;
        b[0x43] = 0x05;  // the reset frequency's hundreds of megahertz
        radio::DataFile fa = radio::encode_data_file(a), fb = radio::encode_data_file(b);
        const std::string ext = family == radio::Family::uhf ? ".741" : ".341";
        dir.write("a" + ext, std::string(fa.begin(), fa.end()));
        dir.write("b" + ext, std::string(fb.begin(), fb.end()));
        ProgramRun r = qtedit({"diff", "--factory", "a" + ext, "b" + ext}, dir);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, family == radio::Family::uhf
                             ? "factory Reset Freq.: 433.0000 -> 533.0000\n"
                             : "factory data: bytes no setting shows differ at 0x043\n");
    }
}

// The names the editor's command line cannot take, and one whose character the screen cannot
// show: the printout names each as the screen does.
TEST(QteditDump, NamesTheEditorCannotBeStartedWith) {
    TempDir dir;
    dir.write("-site.741", file_of(programmed()));
    dir.write("s*te.741", file_of(programmed()));
    dir.write("caf\xE2\x82\xAC.741", file_of(programmed()));  // the euro sign
    const struct {
        const char* name;
        std::string shown;
    } cases[] = {
        {"-site.741", "-site.741"},
        {"s*te.741", "s*te.741"},
        {"caf\xE2\x82\xAC.741", "caf\u25A0.741"},  // the screen's placeholder
    };
    for (const auto& c : cases) {
        ProgramRun r = qtedit({"dump", "--", c.name}, dir);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        // As Load CH Data names the file once it is chosen: by its full path.
        EXPECT_NE(r.out.find(" File Name: " + dir.path() + "/" + c.shown + "\n"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(" 03  435.5000"), std::string::npos) << r.out;
    }
}

// A file's full name, for the printout and the transfer log, as the file selector makes it: the
// current directory and the name, joined by one "/" even in the root.
TEST(QteditPaths, FullNameAsTheFileSelectorMakesIt) {
    TempDir dir;  // back where the test started afterwards
    const struct {
        std::string here, path, full;
    } cases[] = {
        {"/", "x.741", "/x.741"},
        {dir.path(), "x.741", dir.path() + "/x.741"},
        {dir.path(), "../x.741", dir.path() + "/../x.741"},  // as given, not made shorter
        {dir.path(), "/srv/x.741", "/srv/x.741"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(chdir(c.here.c_str()), 0) << c.here;
        EXPECT_EQ(qtedit::absolute_path(c.path), c.full) << c.here << " " << c.path;
    }
}

}  // namespace
