// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio: the real driver on a pseudo-terminal against radiosim.
#include <cstring>

#include "support/radio_fixture.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

constexpr char LINE_ERROR[] = "Error in RS232C line. Data transfer unabled.";
constexpr char READ_DONE[] =
    "Data input complete.  Channel data has now been transfered. Please turn off the radio.";
constexpr char BAD_DATA[] =
    "Unable to use data in received data. Interrupting converion process of the channel data.";
constexpr char UNSAVED[] = "Data under the current programming not saved. Executing load OK?";

// The radio's memory: tables of its own, and something in the tail the editor never writes.
std::vector<uint8_t> radio_memory() {
    CHDATA[5].delete_ = 0;
    CHDATA[5].rxfq = 438500000;
    CHDATA[5].txfq = 431500000;
    CHDATA[39].delete_ = 0;
    CHDATA[39].rxfq = 430012500;
    CHDATA[39].txfq = 430012500;
    DIALDATA[8].dialcnt = 1;
    DIALDATA[8].dialdt[0] = 7;
    TOTTIME = 9;
    std::vector<uint8_t> image = image_of_tables();
    for (int i = 0; i < 32; ++i) image[0x678 + i] = static_cast<uint8_t>(0xA0 + i);
    reset_editor_globals();
    return image;
}

class Read : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        memory = radio_memory();
        give_radio(memory.data());
        fresh = image_of_tables();
        set_chg_buff();
        EDITNAME = "mine.741";
    }
    // Space, Space, and the key for each box that follows.
    int16_t read_with(std::vector<uint16_t> box_keys = {key::ENTER}) {
        type(key::SPACE);
        type(key::SPACE);
        for (uint16_t k : box_keys) type(k);
        int16_t r = read_clone();
        EXPECT_TRUE(script_done()) << dump();
        return r;
    }
    void expect_untouched() {
        EXPECT_EQ(image_of_tables(), fresh);
        EXPECT_EQ(std::vector<uint8_t>(EDITCHG_BUFF, EDITCHG_BUFF + CLONE_SIZE), fresh);
        EXPECT_EQ(EDITNAME, "mine.741");
        EXPECT_EQ(row(9), std::string(80, ' ')) << "the dialog is gone";
    }
    std::vector<uint8_t> memory;
    std::vector<uint8_t> fresh;  // the tables as the editor starts
};

std::string opening() {
    return std::string(GETMODELCMD) + "R";
}

TEST_F(Read, LoadsTheRadiosImageIntoTheTables) {
    start_radio();
    EXPECT_EQ(read_with(), 0);
    EXPECT_TRUE(box_shows(READ_DONE));
    EXPECT_EQ(std::vector<uint8_t>(CLONEBUFF, CLONEBUFF + CLONE_SIZE), memory);
    EXPECT_EQ(CHDATA[5].rxfq, 438500000);
    EXPECT_EQ(CHDATA[5].txfq, 431500000);
    EXPECT_EQ(CHDATA[39].delete_, 0);
    EXPECT_EQ(DIALDATA[8].dialdt[0], 7);
    EXPECT_EQ(TOTTIME, 9);
    // Read data counts as saved, under the variant's default name.
    EXPECT_EQ(check_chg_buff(), 0);
    EXPECT_EQ(EDITNAME, "noname.741");
    // The PC asked, gave its identity when asked, and answered each of the 55 blocks.
    EXPECT_EQ(radio->sent(), opening() + MODELSTR + std::string(55, 'Y'));
    EXPECT_EQ(progress(), std::string(55, '.'));
}

TEST_F(Read, DefaultNameOfTheFirstVariantAndOfTheOtherFamily) {
    start_radio();
    QT740SW = 1;
    EXPECT_EQ(read_with(), 0);
    EXPECT_EQ(EDITNAME, "noname.740");

    radio.reset();
    rs232c_close();
    use_family(VHF_PROFILE);
    set_chg_buff();
    give_radio(memory.data());
    start_radio();
    EXPECT_EQ(read_with(), 0);
    EXPECT_EQ(EDITNAME, "noname.341");
}

struct Plan {
    const char* name;
    std::vector<std::string> options;
    std::string answers;   // what the PC sent after its "R"
    std::string progress;  // the dots and crosses
    friend void PrintTo(const Plan& p, std::ostream* os) { *os << p.name; }
};

class ReadPlans : public Read, public ::testing::WithParamInterface<Plan> {};

TEST_P(ReadPlans, AnyOrderAnyRepetition) {
    const Plan& p = GetParam();
    start_radio(p.options);
    EXPECT_EQ(read_with(), 0);
    EXPECT_TRUE(box_shows(READ_DONE));
    EXPECT_EQ(radio->sent(), opening() + p.answers);
    EXPECT_EQ(progress(), p.progress);
    std::vector<uint8_t> want = memory;
    if (p.name == std::string("EarlyQ")) {
        // Only blocks 1, 2, 3 and the first channel came; the rest stays 0.
        std::fill(want.begin() + 0x80, want.end(), 0);
    }
    EXPECT_EQ(std::vector<uint8_t>(CLONEBUFF, CLONEBUFF + CLONE_SIZE), want);
}

INSTANTIATE_TEST_SUITE_P(
    Radio, ReadPlans,
    ::testing::Values(Plan{"Reverse",
                           {"--order", "reverse"},
                           MODELSTR + std::string(55, 'Y'),
                           std::string(55, '.')},
                      // the options twice, channels 0, 10, 20, 30 and the CAL channel twice
                      Plan{"Repeat",
                           {"--order", "repeat"},
                           MODELSTR + std::string(61, 'Y'),
                           std::string(61, '.')},
                      Plan{"EarlyQ", {"--early-q", "4"}, MODELSTR + std::string("YYYY"), "...."},
                      // A first block with a bad checksum is tolerated when the next is good.
                      Plan{"FirstBlockRejected",
                           {"--no-id-request", "--bad-checksum", "0"},
                           "N" + std::string(55, 'Y'),
                           "x" + std::string(55, '.')}),
    [](const auto& info) { return std::string(info.param.name); });

// The one test at the real line speed: a short read, every byte paced.
TEST_F(Read, PacedAtTheLineSpeed) {
    start_radio({"--pace", "--early-q", "4"});
    EXPECT_EQ(read_with(), 0);
    EXPECT_EQ(progress(), "....");
    EXPECT_TRUE(std::equal(CLONEBUFF, CLONEBUFF + 0x80, memory.begin()));
}

TEST_F(Read, PartialImageDecodesAsEmptyChannels) {
    start_radio({"--early-q", "0"});
    EXPECT_EQ(read_with(), 0);
    EXPECT_EQ(std::vector<uint8_t>(CLONEBUFF, CLONEBUFF + CLONE_SIZE),
              std::vector<uint8_t>(CLONE_SIZE, 0));
    EXPECT_EQ(CHDATA[5].delete_, 1);
    EXPECT_EQ(CHDATA[CH_CAL].delete_, 0);
    EXPECT_EQ(CHDATA[CH_VFO].delete_, 0);
}

struct ReadFailure {
    const char* name;
    std::vector<std::string> options;
    const char* message;
    std::string answers;  // what the PC sent after its opening "R" (and identity)
    std::string progress;
    std::string answers_by_byte = "";  // when the PC sent otherwise with QTEDIT_ECHO=byte
    friend void PrintTo(const ReadFailure& f, std::ostream* os) { *os << f.name; }
};

class ReadFails : public Read, public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(ReadFails, EndsWithItsMessageAndTablesUntouched) {
    const ReadFailure& f = GetParam();
    start_radio(f.options);
    EXPECT_EQ(read_with(), 1);
    EXPECT_TRUE(box_shows(f.message)) << dialog_screen();
    // shown over the dialog, before it is taken down
    EXPECT_NE(dialog_screen().find(std::string(f.message).substr(0, 12)), std::string::npos);
    EXPECT_FALSE(box_shows(READ_DONE));
    if (byte_echo_run() && !f.answers_by_byte.empty()) {
        EXPECT_EQ(radio->sent(), f.answers_by_byte);
    } else if (f.answers != "*") {
        EXPECT_EQ(radio->sent(), f.answers);
    }
    EXPECT_EQ(progress(), f.progress);
    expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadFails,
    ::testing::Values(
        ReadFailure{"ShortIdentityTwice",
                    {"--short-id"},
                    LINE_ERROR,
                    std::string(GETMODELCMD) + GETMODELCMD,
                    ""},
        ReadFailure{"WrongRadio", {"--wrong-id"}, "Wrong Radio!", GETMODELCMD, ""},
        // the radio's seventh block with a bad checksum: "x", "N", then the count reaches 2
        ReadFailure{"BadChecksumAfterGoodBlocks",
                    {"--bad-checksum", "6"},
                    LINE_ERROR,
                    opening() + MODELSTR + "YYYYYYN",
                    "......x"},
        ReadFailure{"BadLabel", {"--bad-label"}, BAD_DATA, opening() + MODELSTR + "YYY", "..."},
        // the checksum is judged first: a bad block with a bad label only gets its "N"
        ReadFailure{"BadChecksumAndLabel",
                    {"--bad-label", "--bad-checksum", "3"},
                    LINE_ERROR,
                    opening() + MODELSTR + "YYYN",
                    "...x"},
        // no reply to either "R"
        ReadFailure{"NoStart", {"--no-read"}, LINE_ERROR, std::string(GETMODELCMD) + "RR", ""},
        // the radio goes quiet in the middle of its fourth block: "x", and the "N" gets no echo
        ReadFailure{"SilentMidBlock",
                    {"--silent-after", "140"},
                    LINE_ERROR,
                    opening() + MODELSTR + "YYYN",
                    "...x"},
        ReadFailure{"HangUpMidTransfer", {"--hangup-after", "23"}, LINE_ERROR, "*", "..."},
        // the query's fourth echo lost: the rest of the query has gone out with whole blocks
        ReadFailure{"LostEchoInQuery", {"--lose-echo", "3"}, LINE_ERROR, GETMODELCMD, "", "ARE "}),
    [](const auto& info) { return std::string(info.param.name); });

// Channel blocks go where their labels say (only the low nibble of the first byte is judged),
// dialer blocks where their memory numbers say; the radio sends them in reverse, so each of
// these comes after the block whose place it takes.
TEST_F(Read, BlocksArePlacedByLabelAndMemoryNumber) {
    auto channel = [](int i) { return 0x060 + 32 * i; };
    auto dialer = [](int k) { return 0x5A0 + 24 * k; };
    std::vector<uint8_t> sent = memory;
    sent[channel(2)] = 0x10, sent[channel(2) + 1] = 0x05;  // channel 05
    sent[channel(3)] = 0x5C, sent[channel(3) + 1] = 0x99;  // the CAL channel
    sent[channel(1)] = 0xEA, sent[channel(1) + 1] = 0x12;  // the VFO
    sent[dialer(0)] = 9;                                   // memory M9
    give_radio(sent.data());
    start_radio({"--order", "reverse"});
    EXPECT_EQ(read_with(), 0);
    std::vector<uint8_t> want = sent;
    auto move = [&](int from, int to, int n) {
        std::copy_n(sent.begin() + from, n, want.begin() + to);
        std::fill_n(want.begin() + from, n, 0);
    };
    move(channel(2), channel(5), 32);
    move(channel(3), channel(40), 32);
    move(channel(1), channel(41), 32);
    move(dialer(0), dialer(8), 24);
    EXPECT_EQ(std::vector<uint8_t>(CLONEBUFF, CLONEBUFF + CLONE_SIZE), want);
}

TEST_F(Read, DialerBlockWithABadMemoryNumber) {
    for (int number : {0, 10}) {
        std::vector<uint8_t> sent = memory;
        sent[0x5A0] = static_cast<uint8_t>(number);
        rec.shown.clear();
        give_radio(sent.data());
        start_radio();
        EXPECT_EQ(read_with(), 1);
        EXPECT_TRUE(box_shows(BAD_DATA)) << dialog_screen();
        EXPECT_EQ(radio->sent(), opening() + MODELSTR + std::string(45, 'Y'));
        expect_untouched();
        radio.reset();
    }
}

TEST_F(Read, UnsavedDataQuestionAnsweredNo) {
    start_radio();
    CHDATA[2].delete_ = 0;
    CHDATA[2].rxfq = 433000000;
    CHDATA[2].txfq = 433000000;
    std::vector<uint8_t> edited = image_of_tables();
    EXPECT_EQ(read_with({'n'}), 1);
    EXPECT_TRUE(box_shows(UNSAVED));
    EXPECT_EQ(image_of_tables(), edited);
    EXPECT_EQ(EDITNAME, "mine.741");
    EXPECT_EQ(check_chg_buff(), 1);
    // The image as received stays in the working buffer.
    EXPECT_EQ(std::vector<uint8_t>(CLONEBUFF, CLONEBUFF + CLONE_SIZE), memory);
}

TEST_F(Read, UnsavedDataQuestionAnsweredYes) {
    start_radio();
    CHDATA[2].delete_ = 0;
    CHDATA[2].rxfq = 433000000;
    EXPECT_EQ(read_with({'y', key::ENTER}), 0);
    EXPECT_EQ(CHDATA[2].delete_, 1);
    EXPECT_EQ(check_chg_buff(), 0);
}

}  // namespace

namespace {

// What was written comes back: the radio keeps it in its memory file, across its restarts.
TEST_F(Read, WriteThenReadRoundTrip) {
    start_radio();
    CHDATA[12].delete_ = 0;
    CHDATA[12].rxfq = 436250000;
    CHDATA[12].txfq = 431250000;
    CHDATA[12].tenc = 1;
    CHDATA[12].tencfq = 20;
    DIALDATA[2].dialcnt = 4;
    std::vector<uint8_t> written = image_of_tables();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    EXPECT_EQ(send_clone(0), 0);

    radio.reset();
    rs232c_close();
    reset_editor_globals();
    set_chg_buff();
    start_radio();
    EXPECT_EQ(read_with(), 0);
    EXPECT_EQ(CHDATA[12].txfq, 431250000);
    EXPECT_EQ(CHDATA[12].tencfq, 20);
    EXPECT_EQ(DIALDATA[2].dialcnt, 4);
    // Blocks 3 to 5 as written; the alignment and factory blocks are the radio's own.
    EXPECT_TRUE(std::equal(CLONEBUFF + 0x50, CLONEBUFF + 0x678, written.begin() + 0x50));
    EXPECT_TRUE(std::equal(CLONEBUFF, CLONEBUFF + 0x50, memory.begin()));
}

}  // namespace
