// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor keeps of its transfers, out of sight: a backup of every image read from the
// radio and a line a transfer in the log, in the user's state directory; none of it on the
// screen, and none of it a reason for a transfer to fail.

#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/locations.h"
#include "radio/data_file.h"
#include "support/radio_fixture.h"
#include "support/temp_dir.h"
#include "trans/trans.h"

namespace {

constexpr char READ_DONE[] =
    "Data input complete.  Channel data has now been transfered. Please turn off the radio.";

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> v;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) v.push_back(f);
    return v;
}

class Kept : public TransferTest {
protected:
    std::string state() const { return dir + "/state/qtedit"; }
    std::vector<std::string> log_lines() const {
        std::vector<std::string> lines;
        std::stringstream s(read_all(state() + "/transfers.log"));
        for (std::string l; std::getline(s, l);) lines.push_back(l);
        return lines;
    }
    int16_t read_radio() {
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        return read_clone();
    }
};

TEST_F(Kept, ReadLeavesTheRadiosImageAsABackupAndALogLine) {
    SERINO = 4711;
    std::vector<uint8_t> memory = image_of_tables();
    reset_editor_globals();
    set_chg_buff();
    give_radio(memory.data());
    start_radio();
    ASSERT_EQ(read_radio(), 0);
    EXPECT_TRUE(box_shows(READ_DONE));

    std::vector<std::string> backups = files_in(state() + "/backups");
    ASSERT_EQ(backups.size(), 1u);
    const std::string& name = backups[0];
    // YYYYMMDD-HHMMSS-<serial>.<the variant's number>
    ASSERT_EQ(name.size(), 15 + 1 + 6 + 4) << name;
    EXPECT_EQ(name.substr(8, 1), "-");
    EXPECT_EQ(name.substr(15), "-004711.741");
    radio::DataFile file = radio::encode_data_file(radio::ImageView(memory.data(), CLONE_SIZE));
    EXPECT_EQ(read_all(state() + "/backups/" + name), std::string(file.begin(), file.end()));

    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> f = fields(lines[0]);
    ASSERT_EQ(f.size(), 8u) << lines[0];
    EXPECT_EQ(f[1], "qt74x");
    EXPECT_EQ(f[2], radio->device());
    EXPECT_EQ(f[3], "read");
    EXPECT_EQ(f[4], "-");
    EXPECT_EQ(f[5], "004711");
    EXPECT_EQ(f[6], "ok");
    EXPECT_EQ(f[7], state() + "/backups/" + name);

    // The next read keeps its own copy: none is ever written over.
    ASSERT_EQ(read_radio(), 0);
    EXPECT_EQ(files_in(state() + "/backups").size(), 2u);
    EXPECT_EQ(log_lines().size(), 2u);
}

TEST_F(Kept, FailedReadAndWritesAreLoggedWithoutBackup) {
    EDITNAME = "tables.741";
    start_radio({"--wrong-id"});
    EXPECT_EQ(read_radio(), 1);
    radio.reset();
    start_radio();
    use_family(VHF_PROFILE);
    EDITNAME = "site.341";
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(send_clone(0), 0);

    EXPECT_TRUE(files_in(state() + "/backups").empty());
    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> read = fields(lines[0]), write = fields(lines[1]);
    EXPECT_EQ(read[3], "read");
    EXPECT_EQ(read[4], "-");  // a read takes no file: the tables' name is not its
    EXPECT_EQ(read[6], "wrong radio: it answered \"RI718\", expected \"RI618\"");
    EXPECT_EQ(read[7], "-");
    EXPECT_EQ(write[1], "qt34x");
    EXPECT_EQ(write[3], "write");
    EXPECT_EQ(write[4], platform::working_directory() + "/site.341");  // absolute, as qtedit's
    EXPECT_EQ(write[6], "ok");
}

// A port that does not open is a transfer that failed, with its reason.
TEST_F(Kept, APortThatDoesNotOpenIsLogged) {
    setenv("QTEDIT_COM1", (dir + "/no-such-port").c_str(), 1);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(send_clone(1), 1);
    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> f = fields(lines[0]);
    ASSERT_EQ(f.size(), 8u) << lines[0];
    EXPECT_EQ(f[2], dir + "/no-such-port");
    EXPECT_EQ(f[3], "write-factory");
    EXPECT_EQ(f[6].substr(0, 41), "cannot open: No such file or directory (i") << f[6];
}

TEST_F(Kept, ReadSucceedsWhereNothingCanBeKept) {
    std::ofstream(dir + "/state") << "a file, not a directory";
    start_radio();
    EXPECT_EQ(read_radio(), 0);
    EXPECT_TRUE(box_shows(READ_DONE));
    EXPECT_EQ(EDITNAME, "noname.741");
}

}  // namespace
