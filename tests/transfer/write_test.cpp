// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the radio: the real driver on a pseudo-terminal against radiosim.
#include <cstring>

#include "support/radio_fixture.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

// Each test queues the dialog's keys, runs send_clone against a simulated radio and then compares
// what that radio received with bytes built by whole_write or block_on_line. Expected bytes come
// from image_of_tables, so the tables have to be filled before that image is taken. The shared
// fixture supplies the radio, the recorded screen and the progress dots; one dot stands for one
// block sent, repeats included. Successes are checked against the radio's stored image, failures
// against the message and the editor state left behind.
constexpr char LINE_ERROR[] = "Error in RS232C line. Data transfer unabled.";
constexpr char WRITE_DONE[] =
    "Data output complete. Channel data has now been transfered. Please turn off the radio.";

// A few channels and settings that make the image worth checking.
void program_tables() {
    CHDATA[0].delete_ = 0;
    CHDATA[0].rxfq = 446000000;
    CHDATA[0].txfq = 441000000;
    CHDATA[7].delete_ = 0;
    CHDATA[7].rxfq = 435012500;
    CHDATA[7].txfq = 435012500;
    CHDATA[7].tdec = 1;
    CHDATA[7].tdecfq = 12;
    DIALDATA[4].dialcnt = 2;
    DIALDATA[4].dialdt[0] = 9;
    DIALDATA[4].dialdt[1] = 5;
    TOTTIME = 3;
    MODELNO = 1234;
    REFFQDA = 0x5A;
}

// What the PC sends in a complete write of `image`.
std::string whole_write(const std::vector<uint8_t>& image, bool with_factory) {
    std::string s = GETMODELCMD;
    if (with_factory) {
        s += block_on_line('1', &image[0x000], 32);
        s += block_on_line('2', &image[0x020], 48);
    }
    s += block_on_line('3', &image[0x050], 16);
    for (int i = 0; i < 42; ++i) s += block_on_line('4', &image[0x060 + 32 * i], 32);
    for (int k = 0; k < 9; ++k) s += block_on_line('5', &image[0x5A0 + 24 * k], 24);
    return s + "Q";
}

using Write = TransferTest;

TEST_F(Write, Mode0SendsOptionChannelAndDialerBlocks) {
    program_tables();
    start_radio();
    std::vector<uint8_t> before = radio->image();
    std::vector<uint8_t> built = image_of_tables();
    ChannelTables tables = CHANNELS;
    std::vector<uint8_t> snapshot(EDITCHG_BUFF, EDITCHG_BUFF + CLONE_SIZE);
    // The keys must be queued before send_clone, which does not return until its dialog is over:
    // two spaces for the prompts, then Enter for the closing box.
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(script_done());
    EXPECT_TRUE(box_shows(WRITE_DONE));

    EXPECT_EQ(radio->sent(), whole_write(built, false)) << "block order or contents";
    // One option block, 42 channels and 9 dialer memories make 52 dots.
    EXPECT_EQ(progress(), std::string(52, '.')) << dialog_screen();
    EXPECT_EQ(std::memcmp(CLONEBUFF, built.data(), CLONE_SIZE), 0);

    // The radio took blocks 3 to 5; its alignment, factory data and tail are as they were.
    std::vector<uint8_t> after = radio->image();
    ASSERT_EQ(after.size(), size_t(CLONE_SIZE));
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x50, before.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 0x50, after.begin() + 0x678, built.begin() + 0x50));
    EXPECT_TRUE(std::equal(after.begin() + 0x678, after.end(), before.begin() + 0x678));

    // A write changes no table and takes no snapshot.
    EXPECT_EQ(CHDATA[7].rxfq, tables.CHDATA[7].rxfq);
    EXPECT_EQ(std::vector<uint8_t>(EDITCHG_BUFF, EDITCHG_BUFF + CLONE_SIZE), snapshot);
    // Still 1: sending to the radio does not count as saving, whereas a completed read does.
    EXPECT_EQ(check_chg_buff(), 1);
    // The dialog is gone and the screen is as it was.
    EXPECT_EQ(row(9), std::string(80, ' '));
}

TEST_F(Write, Mode1AlsoSendsAlignmentAndFactoryBlocksFirst) {
    program_tables();
    start_radio();
    std::vector<uint8_t> built = image_of_tables();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(1);
    EXPECT_EQ(radio->sent(), whole_write(built, true));
    // The 52 blocks of mode 0 plus the two that go first.
    EXPECT_EQ(progress(), std::string(54, '.'));
    std::vector<uint8_t> after = radio->image();
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x678, built.begin()));
}

TEST_F(Write, RefusedBlockGoesAgainWithAnotherDot) {
    start_radio({"--refuse", "1"});
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(box_shows(WRITE_DONE));
    // 52 blocks plus one repeat.
    EXPECT_EQ(progress(), std::string(53, '.'));
    std::vector<uint8_t> built = image_of_tables();
    std::string block3 = block_on_line('3', &built[0x50], 16);
    // The first 15 bytes are the model query; the refused block and its identical repeat follow
    // directly.
    EXPECT_EQ(radio->sent().substr(15, 2 * block3.size()), block3 + block3);
}

// The rows of the failure table a write can meet; each ends in its message with the radio
// having seen exactly what the PC sent up to there.
struct WriteFailure {
    const char* name;
    std::vector<std::string> options;
    const char* message;
    std::string sent;  // what the radio saw; "*" = a prefix of a whole write
    // The length of that prefix, when it matters: with whole blocks, byte at a time.
    size_t length = 0, length_by_byte = 0;
    // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const WriteFailure& f, std::ostream* os) { *os << f.name; }
};

class WriteFails : public TransferTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFails, EndsWithItsMessageAndTablesUntouched) {
    const WriteFailure& f = GetParam();
    program_tables();
    EDITNAME = "mine.741";
    start_radio(f.options);
    std::vector<uint8_t> built = image_of_tables();
    std::vector<uint8_t> snapshot(EDITCHG_BUFF, EDITCHG_BUFF + CLONE_SIZE);
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(script_done());
    EXPECT_TRUE(box_shows(f.message)) << dialog_screen();
    // shown over the dialog, before it is taken down
    EXPECT_NE(dialog_screen().find(std::string(f.message).substr(0, 12)), std::string::npos);
    EXPECT_FALSE(box_shows(WRITE_DONE));
    std::string sent = radio->sent();
    if (f.sent == "*") {
        EXPECT_EQ(whole_write(built, false).substr(0, sent.size()), sent);
        size_t length = byte_echo_run() ? f.length_by_byte : f.length;
        if (length) {
            EXPECT_EQ(sent.size(), length);
        }
    } else {
        EXPECT_EQ(sent, f.sent);
    }
    EXPECT_EQ(image_of_tables(), built);
    EXPECT_EQ(std::vector<uint8_t>(EDITCHG_BUFF, EDITCHG_BUFF + CLONE_SIZE), snapshot);
    EXPECT_EQ(EDITNAME, "mine.741");
    EXPECT_EQ(row(9), std::string(80, ' ')) << "the dialog is gone";
}

std::string query_times(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += GETMODELCMD;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WriteFails,
    ::testing::Values(
        WriteFailure{"NoEcho", {"--no-echo"}, LINE_ERROR, "*", 15, 1},
        WriteFailure{"ShortIdentityTwice", {"--short-id"}, LINE_ERROR, query_times(2)},
        WriteFailure{"WrongRadio", {"--wrong-id"}, "Wrong Radio!", query_times(1)},
        WriteFailure{"SilentMidBlock", {"--silent-after", "300"}, LINE_ERROR, "*"},
        WriteFailure{"HangUpMidTransfer", {"--hangup-after", "500"}, LINE_ERROR, "*"},
        // A lost echo: byte at a time the write ends at its byte; with whole blocks the rest
        // of the block has gone out, and the radio's answer, taken for the last echo, shows
        // the echoes wrong.
        WriteFailure{"LostEchoInQuery", {"--lose-echo", "3"}, LINE_ERROR, "*", 15, 4},
        WriteFailure{"LostEchoInBlock", {"--lose-echo", "90"}, LINE_ERROR, "*", 101, 91}),
    [](const auto& info) { return std::string(info.param.name); });

// A changed echo (the radio got the byte right) goes unseen byte at a time; with whole blocks
// the echoes differ, but the radio's "Y" follows and the write goes on.
TEST_F(Write, ChangedEchoStillWrites) {
    program_tables();
    start_radio({"--wrong-echo", "90"});
    std::vector<uint8_t> built = image_of_tables();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(box_shows(WRITE_DONE)) << dialog_screen();
    EXPECT_EQ(radio->sent(), whole_write(built, false));
    EXPECT_EQ(progress(), std::string(52, '.'));
}

// The echo of a block's checksum lost: the radio's "Y" comes in its place. Byte at a time that
// passes for the echo, the answer seems not to come and the block goes again; with whole
// blocks the echoes are seen to differ, and the answer that does not come is a line error.
TEST_F(Write, LostChecksumEchoIsALineErrorOrTheBlockAgain) {
    program_tables();
    start_radio({"--lose-echo", "100"});  // the last byte of channel 01's block
    std::vector<uint8_t> built = image_of_tables();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    std::string whole = whole_write(built, false);
    if (byte_echo_run()) {
        EXPECT_TRUE(box_shows(WRITE_DONE)) << dialog_screen();
        EXPECT_EQ(radio->sent(), whole.substr(0, 101) + whole.substr(67));
        EXPECT_EQ(progress(), std::string(53, '.'));
    } else {
        EXPECT_TRUE(box_shows(LINE_ERROR)) << dialog_screen();
        EXPECT_EQ(radio->sent(), whole.substr(0, 101));
        EXPECT_EQ(progress(), "...");
    }
}

// Two refusals of the same block are the limit: no third attempt, no later block and no closing
// "Q" reach the radio.
TEST_F(Write, BlockRefusedTwiceShowsTwoDotsAndStops) {
    program_tables();
    start_radio({"--refuse", "2"});
    std::vector<uint8_t> built = image_of_tables();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_TRUE(box_shows(LINE_ERROR));
    EXPECT_EQ(progress(), "..");
    EXPECT_EQ(image_of_tables(), built);
    std::string block3 = block_on_line('3', &built[0x50], 16);
    EXPECT_EQ(radio->sent(), GETMODELCMD + block3 + block3);
}

TEST_F(Write, Com2At2400) {
    start_radio();
    setenv("QTEDIT_COM2", radio->device().c_str(), 1);
    // With COM1 unset, the radio can be reached only through the COM2 setting. RSCOMPORT counts
    // from 0, so 1 selects COM2, and RSSPEED 1 selects 2400 bps.
    unsetenv("QTEDIT_COM1");
    RSCOMPORT = 1;
    RSSPEED = 1;
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    send_clone(0);
    EXPECT_NE(dialog_screen().find("[COM2:2400bps]"), std::string::npos);
    EXPECT_TRUE(box_shows(WRITE_DONE));
}

}  // namespace
