// SPDX-License-Identifier: GPL-3.0-or-later
// The radio a data file is for, from --model or the file's name; and data files read and
// written from the command line.
#include "qtedit/model_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qtedit/args.h"
#include "qtedit/command.h"
#include "qtedit/data_files.h"
#include "radio/data_file.h"
#include "support/temp_dir.h"

namespace {

using qtedit::Model;

struct NameCase {
    const char* name;
    const char* model;  // "" when the name tells none
};

TEST(ModelChoice, FromTheFileName) {
    const NameCase cases[] = {
        {"site.741", "741"},
        {"site.740", "740"},
        {"dir.340/site.341", "341"},  // the file's own extension, not a directory's
        {"/a/b/SITE.340", "340"},
        {"noname.741.save", "741"},  // the emergency copies
        {"noname.740.SAVE.12", "740"},
        {"noname.341.save.1", "341"},
        {"a.save.741", "741"},  // ".save" in the name of a .741 file, not a copy's number
        {"a.SAVE.340", "340"},
        {"a.741.save.340", "741"},  // the 340th copy of a .741 file
        {"site.742", ""},
        {"site.741.bak", ""},
        {"site.741.2", ""},  // a number behind the extension without ".save" is not a copy
        {"site", ""},
        {".741", ""},  // a hidden file's name, not an extension
        {"dir.741/site", ""},
    };
    // A name that tells no model comes back as an empty optional, which is turned into "" here so
    // that one comparison serves both kinds of row. The name is printed on failure because every
    // row shares the same EXPECT line.
    for (const NameCase& c : cases) {
        std::optional<Model> m = qtedit::model_of_file_name(c.name);
        EXPECT_EQ(m ? m->number() : std::string(), c.model) << c.name;
    }
}

TEST(ModelChoice, FamilyAndVariantOfEachNumber) {
    // Profiles are compared by address, so a model has to point at the shared profile object; an
    // equal copy would fail. The pairs split two ways: 740 against 340 by profile, 740 against 741
    // by first_variant.
    EXPECT_EQ(qtedit::model_of_number("740")->profile, &radio::UHF_PROFILE);
    EXPECT_TRUE(qtedit::model_of_number("740")->first_variant);
    EXPECT_FALSE(qtedit::model_of_number("741")->first_variant);
    EXPECT_EQ(qtedit::model_of_number("340")->profile, &radio::VHF_PROFILE);
    EXPECT_TRUE(qtedit::model_of_number("340")->first_variant);
    EXPECT_FALSE(qtedit::model_of_number("341")->first_variant);
    // "74" is the beginning of both 740 and 741, so this holds only if the whole number has to
    // match.
    EXPECT_FALSE(qtedit::model_of_number("74"));
}

TEST(ModelChoice, TheOptionBeforeTheName) {
    qtedit::Args given("dump", {"--model", "340", "site.741"});
    ASSERT_TRUE(given.parse({{"--model", true}}));
    Model m{};
    // The option says 340 and the name says 741. They disagree on purpose: had the name won,
    // number() would give "741".
    ASSERT_TRUE(qtedit::model_choice(given, "site.741", m));
    EXPECT_EQ(m.number(), "340");

    qtedit::Args none("dump", {"site.dat"});
    ASSERT_TRUE(none.parse({{"--model", true}}));
    // With no option the name alone decides, and .dat tells no model. Only the return value is
    // checked, since m still holds the 340 from the call above.
    EXPECT_FALSE(qtedit::model_choice(none, "site.dat", m));

    qtedit::Args wrong("dump", {"--model", "745", "site.741"});
    ASSERT_TRUE(wrong.parse({{"--model", true}}));
    // parse accepts 745 because it knows only that --model takes a value; model_choice is what
    // refuses the number. It must not fall back on the name, though .741 would give a model.
    EXPECT_FALSE(qtedit::model_choice(wrong, "site.741", m));
}

TEST(DataFiles, WrittenAndReadBack) {
    TempDir dir;
    radio::Image image{};
    // Since 7 is odd, any 256 bytes in a row all differ, so a shifted or swapped byte shows up in
    // the comparison. Byte 37, for instance, is 259 cut to 3.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(qtedit::write_data_file(dir / "a.741", image), qtedit::EXIT_DONE);
    // The size is checked apart from the round trip, because a writer and a reader that agreed on
    // a wrong length would still give the image back.
    EXPECT_EQ(dir.read("a.741").size(), static_cast<size_t>(radio::DATA_FILE_SIZE));
    radio::Image back{};
    ASSERT_EQ(qtedit::read_data_file(dir / "a.741", back), qtedit::EXIT_DONE);
    EXPECT_EQ(back, image);
}

TEST(DataFiles, WhatIsNotADataFileIsRefused) {
    TempDir dir;
    radio::Image image{};
    radio::DataFile good = radio::encode_data_file(image);
    std::string bytes(good.begin(), good.end());
    std::string bad_sum = bytes;
    // Flipping the lowest bit of the last byte keeps the size and the beginning right, so only the
    // checksum is left to complain about.
    bad_sum.back() ^= 1;
    std::string bad_identity = bytes;
    bad_identity[0] = 'X';
    // Dropping the first byte also spoils the identity, yet the expected reason is the size, so
    // the size has to be looked at before the beginning.
    dir.write("short", bytes.substr(1));
    dir.write("long", bytes + "x");
    dir.write("sum", bad_sum);
    dir.write("identity", bad_identity);
    dir.mkdir("directory");
    // A plain open of a FIFO for reading waits until somebody opens it for writing. Nobody does
    // here, so a reader that did not guard against this would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"short", "not a data file (1693 bytes, not 1694)"},
        {"long", "not a data file (1695 bytes, not 1694)"},
        {"sum", "damaged data file (its checksum is wrong)"},
        {"identity", "not a data file (it does not begin with RI618)"},
        {"directory", "Is a directory"},
        {"fifo", "not a regular file"},
        {"missing", "no such data file"},
    };
    for (const auto& [name, reason] : cases) {
        // Each capture must be ended by GetCapturedStderr before the next begins. The whole text
        // is compared, so a second message beside the expected one also fails.
        testing::internal::CaptureStderr();
        EXPECT_EQ(qtedit::read_data_file(dir / name, image), qtedit::EXIT_FILE) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "qtedit: " + (dir / name) + ": " + reason + "\n");
    }
}

TEST(DataFiles, WhatCannotBeWrittenIsLeftAsItWas) {
    TempDir dir;
    radio::Image image{};
    EXPECT_EQ(qtedit::write_data_file(dir / "no/such/dir/a.741", image), qtedit::EXIT_FILE);
    dir.mkdir("a.741");
    EXPECT_EQ(qtedit::write_data_file(dir / "a.741", image), qtedit::EXIT_FILE);
    // A path ending in "/." resolves only through a directory, so this would fail if a file had
    // taken the directory's place.
    EXPECT_TRUE(dir.exists("a.741/."));
}

// A read-only file in a writable directory is not replaced, as the editors' save leaves it.
TEST(DataFiles, AReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
    TempDir dir;
    dir.write("old.741", "old");
    // Renaming a new file over an old one asks for write permission on the directory alone, so
    // mode 0444 would not stop a writer that works that way. The content is compared afterwards
    // for that reason.
    ASSERT_EQ(chmod((dir / "old.741").c_str(), 0444), 0);
    radio::Image image{};
    EXPECT_EQ(qtedit::write_data_file(dir / "old.741", image), qtedit::EXIT_FILE);
    EXPECT_EQ(dir.read("old.741"), "old");
}

}  // namespace
