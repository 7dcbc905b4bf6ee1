// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit export and import as a user runs them: data files out to CSV and back in, the
// settings of a base file, the rows refused with nothing written, and the command lines.
#include <gtest/gtest.h>

#include <random>

#include "radio/channel_csv.h"
#include "radio/codec.h"
#include "radio/data_file.h"
#include "support/random_channels.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using radio::Family;

// The macro must be a string literal, since the compiler joins it to "/qtedit". Some tests paste
// this path unquoted into a shell command line, so it must hold no blanks or shell characters.
const std::string QTEDIT = QTEDIT_BUILD_DIR "/qtedit";

// Runs the built program with the given arguments. The test's directory goes along, so tests name
// files relative to it, as in "list.csv".
ProgramRun qtedit(const std::vector<std::string>& args, const TempDir& dir) {
    std::vector<std::string> argv = {QTEDIT};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir.path());
}

// The data file for d as a string, because TempDir writes and reads strings; two files can then be
// compared byte for byte. The family must match the one the file name stands for.
std::string file_bytes(const radio::RadioData& d, Family f) {
    radio::DataFile file = radio::encode_data_file(radio::encode(d, f));
    return std::string(file.begin(), file.end());
}

// The reverse of file_bytes, through the library rather than the program. An ASSERT cannot be used
// in a function that returns a value, so a bad file is recorded as a failure and decoding goes on
// with whatever the image holds; it starts zeroed, so its content is defined even then.
radio::RadioData read_back(const TempDir& dir, const std::string& name, Family f) {
    std::string bytes = dir.read(name);
    radio::Image image{};
    EXPECT_EQ(radio::decode_data_file(
                  std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), image),
              radio::DataFileCheck::usable);
    return radio::decode(image, f);
}

// Export, then import with the file itself as the base: the same file, byte for byte; without
// a base, the same channels in use, the others empty, the deviation of the rows and the
// start-up settings. Radios as a radio may hold them: settings the first variant does not
// show, priority on empty channels, every power level, both deviations, empty channels that
// keep settings of their own.
TEST(CsvCommands, DataFilesComeBackTheSame) {
    TempDir dir;
    // A fixed seed, so a failure can be repeated. One generator serves all models and rounds:
    // adding a model or a round changes the radios drawn after it.
    std::mt19937 rng(741);
    const char* models[] = {"741", "740", "341", "340"};
    for (const char* m : models) {
        // The first digit gives the family and the last one the variant: "741" is UHF and not the
        // first variant, "340" is VHF and the first.
        Family f = m[0] == '7' ? Family::uhf : Family::vhf;
        bool first = m[2] == '0';
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << m << " round " << round);
            radio::RadioData d = test_channels::random_radio(rng, f, first);
            // The model as extension tells qtedit which radio the file is for, so none of the
            // commands below needs --model.
            std::string orig = std::string("orig.") + m, copy = std::string("copy.") + m;
            std::string bare = std::string("bare.") + m;
            dir.write(orig, file_bytes(d, f));

            // From the second round on list.csv already exists, so this also covers an export over
            // an older list.
            ProgramRun out = qtedit({"export", orig, "list.csv"}, dir);
            ASSERT_EQ(out.status, 0) << out.err;
            EXPECT_EQ(out.out + out.err, "");
            // The expected text comes from d in memory, while the program worked from the file.
            // Both use the same export code, so this does not check the layout of the list itself.
            EXPECT_EQ(dir.read("list.csv"),
                      radio::export_channels(d.channels, radio::list_radio(d)));

            ProgramRun in = qtedit({"import", "--base", orig, "list.csv", copy}, dir);
            ASSERT_EQ(in.status, 0) << in.err;
            EXPECT_EQ(in.out + in.err, "");
            // EXPECT_TRUE on the comparison keeps two whole binary files out of the failure
            // message.
            EXPECT_TRUE(dir.read(copy) == dir.read(orig));

            ProgramRun plain = qtedit({"import", "list.csv", bare}, dir);
            ASSERT_EQ(plain.status, 0) << plain.err;
            radio::RadioData got = read_back(dir, bare, f);
            radio::RadioData start = radio::initial_data(f);
            // What an import without a base should leave in channels that have no row: the empty
            // table made with the low band limit of the start-up settings.
            radio::ChannelTable fresh = radio::empty_channel_table(start.factory.FQ3RANL);
            for (int i = 0; i < radio::CH_COUNT; ++i)
                EXPECT_TRUE(got.channels[i] == (d.channels[i].delete_ ? fresh[i] : d.channels[i]))
                    << "channel " << i;
            // The deviation is the one value outside the channels that the rows carry. It is
            // checked first and then set to its start-up value, so that the whole alignment record
            // can be compared below; the other way round this check would mean nothing.
            EXPECT_EQ(got.alignment.DEVISL, d.alignment.DEVISL);
            got.alignment.DEVISL = start.alignment.DEVISL;
            EXPECT_TRUE(got.options == start.options);
            EXPECT_TRUE(got.factory == start.factory);
            EXPECT_TRUE(got.alignment == start.alignment);
            EXPECT_TRUE(got.dialer == start.dialer);
        }
    }
}

TEST(CsvCommands, ExportWritesToStandardOutputWithoutACsvOrWithDash) {
    TempDir dir;
    radio::RadioData d = radio::initial_data(Family::vhf);
    // Everything is emptied first and then channel 7 alone is put in use, so the list has a known
    // row to look for.
    d.channels = radio::empty_channel_table(d.factory.FQ3RANL);
    d.channels[7].delete_ = 0;
    d.channels[7].rxfq = d.channels[7].txfq = 145'500'000;
    dir.write("site.dat", file_bytes(d, Family::vhf));
    std::string want = radio::export_channels(d.channels, radio::list_radio(d));
    // The extension .dat names no radio, so --model is required here. The two runs cover both ways
    // of writing its value and both ways of asking for standard output; the two VHF models must
    // give the same text.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "--model", "341", "site.dat"},
          std::vector<std::string>{"export", "--model=340", "site.dat", "-"}}) {
        ProgramRun r = qtedit(args, dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, want);
    }
    // A check against fixed text, since the comparison above would pass if the library and the
    // program were wrong in the same way: empty name, frequency in MHz with six decimals.
    EXPECT_NE(want.find("\r\n7,,145.500000,"), std::string::npos);
}

// Two good rows around two bad ones. 446.0125 MHz is 35681 steps of 12.5 kHz; 446.00625 MHz is
// 35680.5 steps and no multiple of 5 kHz either; 520 MHz is above the band.
const char MIXED_LIST[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\r\n"
    "0,Good,446.0125,+,5,Tone,88.5,88.5\r\n"
    "1,PMR,446.00625,,,,,\r\n"
    "2,Far,520,,,,,\r\n"
    "3,Also good,440,,,TSQL,,100.0\r\n";

const char MIXED_ERRORS[] =
    "qtedit: list.csv:3: Frequency 446.00625 MHz is not on the channel raster (a multiple of 5 "
    "kHz or 12.5 kHz)\n"
    "qtedit: list.csv:4: Frequency 520 MHz is outside the band 400 to 512 MHz\n";

TEST(CsvCommands, RowsNotTakenAreListedAndNothingIsWritten) {
    TempDir dir;
    dir.write("list.csv", MIXED_LIST);
    ProgramRun r = qtedit({"import", "list.csv", "new.741"}, dir);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(MIXED_ERRORS) +
                         "qtedit: new.741: not written: 2 rows not taken (--skip-bad writes the "
                         "others)\n");
    EXPECT_FALSE(dir.exists("new.741"));

    // A file already there stays as it was, and no file is left beside it.
    std::string old = file_bytes(radio::initial_data(Family::uhf), Family::uhf);
    dir.write("old.741", old);
    EXPECT_EQ(qtedit({"import", "list.csv", "old.741"}, dir).status, 4);
    EXPECT_EQ(dir.read("old.741"), old);
    // With -A, ls also names hidden files, so a temporary file left under a dotted name would show
    // up here.
    ProgramRun ls = run_program({"/bin/ls", "-A"}, dir.path());
    EXPECT_EQ(ls.out, "list.csv\nold.741\n");
}

TEST(CsvCommands, SkipBadWritesTheOtherRows) {
    TempDir dir;
    dir.write("list.csv", MIXED_LIST);
    ProgramRun r = qtedit({"import", "--skip-bad", "list.csv", "new.741"}, dir);
    // Left-out rows are still reported on standard error, but the exit code is 0 because the user
    // asked for them to be skipped.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string(MIXED_ERRORS) + "qtedit: new.741: written; 2 rows left out\n");
    radio::RadioData got = read_back(dir, "new.741", Family::uhf);
    EXPECT_EQ(got.channels[0].delete_, 0);
    // Duplex + adds the offset to the receive frequency: 446.0125 + 5 = 451.0125 MHz.
    EXPECT_EQ(got.channels[0].txfq, 451'012'500);
    EXPECT_EQ(got.channels[1].delete_, 1);
    EXPECT_EQ(got.channels[2].delete_, 1);
    // The tone is stored as a number, not as a frequency: TSQL with a cToneFreq of 100.0 gives 12.
    EXPECT_EQ(got.channels[3].tdecfq, 12);
}

// --skip-bad excuses single rows, not a file that is no channel list at all: that still ends with
// 4 and writes nothing.
TEST(CsvCommands, WhatIsNoListIsNeverWritten) {
    TempDir dir;
    dir.write("list.csv", "Location;Frequency;Duplex\r\n0;446;\r\n");
    ProgramRun r = qtedit({"import", "--skip-bad", "list.csv", "new.741"}, dir);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err,
              "qtedit: list.csv:1: the columns are separated by semicolons, not commas: save it "
              "from the spreadsheet as CSV (comma-separated values, UTF-8)\n"
              "qtedit: new.741: not written: list.csv is not a channel list\n");
    EXPECT_FALSE(dir.exists("new.741"));
    // The length is given because the bytes include zeros; without it the string would end after
    // five bytes.
    dir.write("list.xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8));
    ProgramRun book = qtedit({"import", "--skip-bad", "list.xlsx", "new.741"}, dir);
    EXPECT_EQ(book.status, 4);
    EXPECT_EQ(book.err,
              "qtedit: list.xlsx: the file is a spreadsheet workbook (.xlsx or .ods), not text: "
              "save it from the spreadsheet as CSV (comma-separated values, UTF-8)\n"
              "qtedit: new.741: not written: list.xlsx is not a channel list\n");
    EXPECT_FALSE(dir.exists("new.741"));
    ProgramRun missing = qtedit({"import", "none.csv", "new.741"}, dir);
    EXPECT_EQ(missing.status, 4);
    EXPECT_EQ(missing.err, "qtedit: none.csv: no such file\n");
    // list.csv still holds the semicolon list from above, yet the missing base is the one thing
    // reported.
    ProgramRun no_base = qtedit({"import", "--base", "none.741", "list.csv", "new.741"}, dir);
    EXPECT_EQ(no_base.status, 4);
    EXPECT_EQ(no_base.err, "qtedit: none.741: no such data file\n");
    EXPECT_FALSE(dir.exists("new.741"));
    // A base file of the other family.
    dir.write("vhf.340", file_bytes(radio::initial_data(Family::vhf), Family::vhf));
    // 146 MHz would suit the VHF base, so it is the mismatch of the radios that is refused, as a
    // usage error (2) rather than a file error (4).
    dir.write("good.csv", "Location,Frequency\n0,146\n");
    ProgramRun other = qtedit({"import", "--base", "vhf.340", "good.csv", "new.741"}, dir);
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.err,
              "qtedit: import: the base file vhf.340 is for a QT-340, new.741 for a QT-741 (see "
              "qtedit import --help)\n");
    EXPECT_FALSE(dir.exists("new.741"));
}

// The band the channels must be in, the watts of the power levels, the deviation and the
// channels without a row are the base file's; a list from standard input.
TEST(CsvCommands, TheBaseFileGivesTheBandPowerDeviationAndChannels) {
    TempDir dir;
    radio::RadioData base = radio::initial_data(Family::uhf);
    // A band narrower than the usual 400 to 512 MHz, so that 445 MHz below is refused because of
    // the base file and nothing else.
    base.factory.FQ3RANL = 430'000'000;
    base.factory.FQ3RANH = 440'000'000;
    base.factory.RTXPOW = 250;  // 25.0 W
    base.alignment.DEVISL = 1;  // 2.5 kHz
    base.channels = radio::empty_channel_table(430'000'000);
    base.channels[radio::CH_CAL].rxfq = base.channels[radio::CH_CAL].txfq = 437'500'000;
    base.channels[5].delete_ = 0;
    base.channels[5].rxfq = 439'000'000;
    dir.write("narrow.741", file_bytes(base, Family::uhf));
    dir.write("list.csv",
              "Location,Frequency,Power,Mode\n0,435,12.5W,NFM\n1,445,,\n2,436,25W,FM\n");
    // The shell is needed for the redirection. With - as the list, messages say "standard input"
    // in place of a file name.
    ProgramRun r = run_program(
        {"/bin/sh", "-c", QTEDIT + " import --skip-bad --base narrow.741 - new.741 < list.csv"},
        dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "qtedit: standard input:3: Frequency 445 MHz is outside the band 430 to 440 MHz\n"
              "qtedit: standard input:4: Mode FM: the deviation is one setting for the whole "
              "radio, 2.5 kHz (NFM) in the base file\n"
              "qtedit: new.741: written; 2 rows left out\n");
    radio::RadioData got = read_back(dir, "new.741", Family::uhf);
    EXPECT_EQ(got.channels[0].rxfq, 435'000'000);
    EXPECT_EQ(got.channels[0].txpow, 2);  // 12.5 W: Mid of 25 W
    // This channel has no row in the list either, but its frequency must survive the import.
    EXPECT_EQ(got.channels[radio::CH_CAL].rxfq, 437'500'000);
    EXPECT_EQ(got.channels[5].delete_, 1);  // no row: empty, keeping what it held
    EXPECT_EQ(got.channels[5].rxfq, 439'000'000);
    EXPECT_EQ(got.factory.FQ3RANH, 440'000'000);
    EXPECT_EQ(got.alignment.DEVISL, 1);
}

// Without a base the rows set the deviation.
TEST(CsvCommands, WithoutABaseTheRowsSetTheDeviation) {
    TempDir dir;
    dir.write("list.csv", "Location,Frequency,Mode\n0,435,\n1,436,NFM\n2,437,nfm\n3,438,FM\n");
    ProgramRun r = qtedit({"import", "--skip-bad", "list.csv", "new.741"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "qtedit: list.csv:5: Mode FM: the deviation is one setting for the whole radio, "
              "2.5 kHz (NFM) as on line 3\n"
              "qtedit: new.741: written; 1 row left out\n");
    EXPECT_EQ(read_back(dir, "new.741", Family::uhf).alignment.DEVISL, 1);
    // Exporting the result shows the row written as nfm coming back as NFM, with the columns the
    // short list lacked now filled in.
    ProgramRun out = qtedit({"export", "new.741"}, dir);
    EXPECT_NE(out.out.find("\r\n2,,437.000000,,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,NFM,"),
              std::string::npos)
        << out.out;
}

// A pipe named as the list, as a shell makes one (/dev/stdin, <(...), >(...), /dev/stdout).
TEST(CsvCommands, APipeNamedAsTheListIsReadAndWrittenAsAStream) {
    TempDir dir;
    dir.write("list.csv", "Location,Frequency\n0,435\n");
    // cat makes standard input a real pipe, which cannot be rewound or measured beforehand as a
    // file can. qtedit comes last in the pipeline, so the shell returns its exit code.
    ProgramRun in = run_program(
        {"/bin/sh", "-c", "cat list.csv | " + QTEDIT + " import --model 741 /dev/stdin new.741"},
        dir.path());
    EXPECT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(read_back(dir, "new.741", Family::uhf).channels[0].rxfq, 435'000'000);
    // Here cat comes last and the shell returns its status, so the comparison of the text with a
    // plain export is what shows that qtedit did its work.
    ProgramRun out =
        run_program({"/bin/sh", "-c", QTEDIT + " export new.741 /dev/stdout | cat"}, dir.path());
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, qtedit({"export", "new.741"}, dir).out);
    EXPECT_NE(out.out.find("\r\n0,,435.000000,"), std::string::npos) << out.out;
}

// A command line and the core of its message. The loop below adds "qtedit: " and the pointer to
// the help, which it builds from args[0], so args must start with the command's name.
struct WrongLine {
    std::vector<std::string> args;
    const char* message;
};

TEST(CsvCommands, WrongCommandLines) {
    TempDir dir;
    dir.write("list.csv", "Location,Frequency\n");
    dir.write("a.741", file_bytes(radio::initial_data(Family::uhf), Family::uhf));
    // a.dat and new.csv do not exist, yet the complaint is about their names: the command line is
    // judged before the files are opened.
    const WrongLine cases[] = {
        {{"export"}, "export: the data file is missing"},
        {{"export", "a.741", "x.csv", "y"}, "export: unexpected argument y"},
        {{"export", "a.dat"},
         "export: a.dat: the radio cannot be told from the file's name; give --model 740, 741, "
         "340 or 341"},
        {{"export", "a.741", "a.741"}, "export: a.741 is the data file itself"},
        {{"import", "list.csv"}, "import: the data file is missing"},
        {{"import"}, "import: the CSV list and the data file are missing"},
        {{"import", "list.csv", "new.csv"},
         "import: new.csv: the radio cannot be told from the file's name; give --model 740, 741, "
         "340 or 341"},
        {{"import", "--model", "742", "list.csv", "new.741"},
         "import: --model takes 740, 741, 340 or 341, not \"742\""},
        {{"import", "--model", "741", "list.csv", "list.csv"},
         "import: list.csv is the CSV list itself"},
        {{"import", "list.csv", "-"}, "import: the data file must be a file, not -"},
        {{"import", "--skip-bad=yes", "list.csv", "new.741"}, "import: --skip-bad takes no value"},
        {{"import", "--base"}, "import: --base needs a value"},
    };
    for (const WrongLine& c : cases) {
        ProgramRun r = qtedit(c.args, dir);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "qtedit: " + std::string(c.message) + " (see qtedit " + c.args[0] + " --help)\n");
    }
    // One case names list.csv as both list and data file; its text must have survived that and all
    // the other cases.
    EXPECT_EQ(dir.read("list.csv"), "Location,Frequency\n");
    EXPECT_FALSE(dir.exists("new.741"));
}

}  // namespace
