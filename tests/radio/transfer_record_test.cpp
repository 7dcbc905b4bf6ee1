// SPDX-License-Identifier: GPL-3.0-or-later
// What is kept of a transfer: the backup's name and file, the log's line, where they go.
#include "radio/transfer_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "radio/codec.h"
#include "radio/data_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// 2026-01-05 14:03:22 UTC.
constexpr std::time_t WHEN = 1767621802;

// Starts from the initial data and changes only the serial number, so two images from here differ
// in nothing but what the serial encodes to.
radio::Image image_with_serial(int32_t serial) {
    radio::RadioData d = radio::initial_data(radio::Family::uhf);
    d.factory.SERINO = serial;
    return radio::encode(d, radio::Family::uhf);
}

TEST(TransferRecord, BackupNamesTellTimeSerialAndModel) {
    // Pins the time zone, so that the expected text for WHEN is the same on any machine.
    ScopedEnv tz("TZ", "UTC0");
    EXPECT_EQ(radio::backup_name(WHEN, "012345", "741"), "20260105-140322-012345.741");
    // An empty serial becomes "unknown" and an empty model the extension "dat", so the name keeps
    // its shape.
    EXPECT_EQ(radio::backup_name(WHEN, "", ""), "20260105-140322-unknown.dat");
    EXPECT_EQ(radio::backup_name(WHEN, "000001", "340", 3), "20260105-140322-000001-3.340");
}

TEST(TransferRecord, SerialNumberOnlyWhereTheFactoryDataCame) {
    EXPECT_EQ(radio::radio_serial(image_with_serial(42)), "000042");
    EXPECT_EQ(radio::radio_serial(image_with_serial(999999)), "999999");
    radio::Image none = image_with_serial(42);
    // Zeroes the whole factory block, as in an image that block never reached; the result must be
    // empty, not "000000".
    std::fill_n(none.begin() + radio::FACTORY_BLOCK.offset, radio::FACTORY_BLOCK.length, 0);
    EXPECT_EQ(radio::radio_serial(none), "");
}

TEST(TransferRecord, LogLineIsEightFieldsOnOneLine) {
    ScopedEnv tz("TZ", "UTC0");
    radio::TransferEntry e;
    e.when = WHEN;
    e.program = "qtedit";
    e.device = "/dev/ttyUSB0";
    e.direction = "read";
    e.file = "/home/me/two\tradios\n.741";  // names may hold anything
    e.serial = "012345";
    e.result = "wrong radio: it answered \"RI619\", expected \"RI618\"";
    // The tab and newline in the file name come out as the two characters \t and \n, since a raw
    // one would split the field or the line. The field left unset is written as "-".
    EXPECT_EQ(radio::log_line(e),
              "2026-01-05T14:03:22+0000\tqtedit\t/dev/ttyUSB0\tread\t/home/me/two\\tradios\\n.741"
              "\t012345\twrong radio: it answered \"RI619\", expected \"RI618\"\t-\n");
    // A backslash is doubled, so a name holding a real backslash can't be mistaken for an escape;
    // byte 1 becomes \x01.
    e.file = "a\\b\x01";
    EXPECT_NE(radio::log_line(e).find("\ta\\\\b\\x01\t"), std::string::npos);
}

TEST(TransferRecord, StateDirectoryFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_STATE_HOME", "/x/state");
        EXPECT_EQ(radio::state_directory(), "/x/state/qtedit");
    }
    ScopedEnv home("HOME", "/home/me");
    // An empty or relative XDG_STATE_HOME counts as unset, and the path is built from HOME.
    for (const char* ignored : {"", "relative/state"}) {
        ScopedEnv xdg("XDG_STATE_HOME", ignored);
        EXPECT_EQ(radio::state_directory(), "/home/me/.local/state/qtedit") << ignored;
    }
}

TEST(TransferRecord, BackupsAreNeverOverwrittenAndTheLogGrows) {
    TempDir dir;
    ScopedEnv xdg("XDG_STATE_HOME", (dir / "state").c_str());
    radio::Image first = image_with_serial(7), second = first;
    second[0x100] = 0x5A;  // the same radio a moment later, with another channel

    radio::Kept a = radio::keep_backup(first, "741", WHEN);
    // Same serial, model and second as the first backup, so the plain name is taken and this one
    // gets "-2".
    radio::Kept b = radio::keep_backup(second, "741", WHEN);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_NE(a.path, b.path);
    EXPECT_EQ(b.path.substr(b.path.size() - 6), "-2.741");
    EXPECT_EQ(a.path.substr(0, (dir / "state/qtedit/backups/").size()),
              dir / "state/qtedit/backups/");
    radio::DataFile expected = radio::encode_data_file(first);
    EXPECT_EQ(dir.read(a.path), std::string(expected.begin(), expected.end()));
    struct stat st {};
    ASSERT_EQ(stat((dir / "state/qtedit").c_str(), &st), 0);
    // The mask drops the file type bits; only the owner may enter the directory.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    radio::TransferEntry e;
    e.when = WHEN;
    e.result = "ok";
    EXPECT_EQ(radio::log_transfer(e), "");
    EXPECT_EQ(radio::log_transfer(e), "");
    std::string log = dir.read(dir / "state/qtedit/transfers.log");
    EXPECT_EQ(log, radio::log_line(e) + radio::log_line(e));
}

TEST(TransferRecord, WhereNothingCanBeKeptItSaysWhy) {
    TempDir dir;
    dir.write("file", "");
    // The state directory would lie beneath a regular file, so creating it fails with ENOTDIR
    // whatever the user's permissions, even for root.
    ScopedEnv xdg("XDG_STATE_HOME", (dir / "file").c_str());
    radio::Kept k = radio::keep_backup(image_with_serial(1), "741", WHEN);
    EXPECT_EQ(k.path, "");
    EXPECT_EQ(k.error, dir / "file/qtedit/backups: Not a directory");
    EXPECT_EQ(radio::log_transfer({}), dir / "file/qtedit: Not a directory");
}

}  // namespace
