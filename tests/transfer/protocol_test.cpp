// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol functions on their own, without a screen: a serial port on radiosim's
// pseudo-terminal, as a command line uses them. Each transfer's progress is counted.
#include "radio/protocol.h"

#include <algorithm>
#include <vector>

#include "platform/serial.h"
#include "radio/codec.h"
#include "radio/port_line.h"
#include "support/radio_fixture.h"

namespace {

using radio::Outcome;
using radio::Step;

// Tallies the events of one transfer by step. The callback from progress() holds a pointer to this
// object, so a Counted has to stay where it is until the transfer returns. The failure table fills
// it by position: {2, 0, 2, 0, 0} is two sends and two refusals.
struct Counted {
    int sending = 0, accepted = 0, refused = 0, taken = 0, rejected = 0;
    radio::Progress progress() {
        return [this](const radio::Event& e) {
            // The step's numeric value is the index, so this order has to follow the enumerators
            // of radio::Step.
            int* n[] = {&sending, &accepted, &refused, &taken, &rejected};
            ++*n[static_cast<int>(e.step)];
            return true;
        };
    }
};

class Protocol : public TransferTest {
protected:
    // The radio started with the options, and the port on it.
    radio::PortLine& connect(std::vector<std::string> options = {}) {
        // The radio comes first because the port's path is known only once it runs.
        start_radio(std::move(options));
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, and this function
        // returns a reference.
        EXPECT_TRUE(port.open(radio->device(), 9600)) << port.error();
        port.discard_input();
        line = std::make_unique<radio::PortLine>(port);
        return *line;
    }
    // What the editor would write: its start-up tables with two channels programmed.
    static radio::Image our_image() {
        radio::RadioData d = radio::initial_data(radio::Family::uhf);
        d.channels[0].delete_ = 0;
        d.channels[0].rxfq = 446'000'000;
        d.channels[0].txfq = 441'000'000;
        d.channels[9].delete_ = 0;
        // Equal frequencies here, against the 5 MHz between Rx and Tx in channel 0, put both kinds
        // of channel into the image.
        d.channels[9].rxfq = d.channels[9].txfq = 438'012'500;
        d.dialer[3].dialcnt = 2;
        return radio::encode(d, radio::Family::uhf);
    }
    // Declared before line, which is built on it: members are destroyed in reverse order, so line
    // goes first.
    serial::Port port;
    std::unique_ptr<radio::PortLine> line;
};

TEST_F(Protocol, WriteThenReadBack) {
    radio::PortLine& l = connect();
    // A copy from before the write, to show below which bytes the write left alone.
    std::vector<uint8_t> before = radio->image();
    radio::Image ours = our_image();
    Counted w;
    radio::Result r = radio::write_radio(l, ours, radio::WriteMode::channels, w.progress());
    ASSERT_EQ(r.outcome, Outcome::done);
    EXPECT_EQ(r.accepted, 52);
    EXPECT_EQ(w.sending, 52);
    EXPECT_EQ(w.accepted, 52);
    EXPECT_EQ(w.refused, 0);
    std::vector<uint8_t> after = radio->image();
    ASSERT_EQ(after.size(), size_t(radio::IMAGE_SIZE));
    // Bytes 0x00 to 0x4F are the alignment and factory blocks, which a channels write leaves as
    // the radio had them. The written range ends before 0x678, where the tail starts.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x50, before.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 0x50, after.begin() + 0x678, ours.begin() + 0x50));

    radio::Image read{};
    Counted c;
    r = radio::read_radio(l, read, c.progress());
    ASSERT_EQ(r.outcome, Outcome::done);
    // Three more than were written: alignment, factory and tail are read as well.
    EXPECT_EQ(r.accepted, 55);
    EXPECT_EQ(c.taken, 55);
    EXPECT_EQ(c.rejected, 0);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), after.begin()));
    std::string sent = radio->sent();
    std::string read_part =
        std::string(radio::QUERY) + "R" + radio::IDENTITY + std::string(55, 'Y');
    // Without this check a shorter string would wrap the unsigned subtraction below. Only the end
    // is compared, since sent() still holds the bytes of the write before it.
    ASSERT_GE(sent.size(), read_part.size());
    EXPECT_EQ(sent.substr(sent.size() - read_part.size()), read_part);
}

TEST_F(Protocol, FactoryWriteSendsTheAlignmentAndFactoryBlocksToo) {
    radio::PortLine& l = connect();
    radio::Image ours = our_image();
    Counted w;
    radio::Result r = radio::write_radio(l, ours, radio::WriteMode::with_factory, w.progress());
    ASSERT_EQ(r.outcome, Outcome::done);
    // The 52 blocks of a channels write plus alignment and factory; the match now starts at byte 0
    // but still stops short of the tail.
    EXPECT_EQ(w.sending, 54);
    std::vector<uint8_t> after = radio->image();
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x678, ours.begin()));
}

// A radio whose memory labels a channel record 00 1A: the label names no channel (it is not
// BCD), so the read ends there instead of putting the record in channel 20's place.
TEST_F(Protocol, ChannelLabelThatIsNotBcdEndsTheRead) {
    radio::Image theirs = our_image();
    // Taken digit by digit without a range check, 1A would be 1 * 10 + 10 = 20, a plausible
    // channel number.
    theirs[radio::CHANNEL_BLOCK.at(20) + 1] = 0x1A;
    give_radio(theirs.data());
    radio::PortLine& l = connect();
    Counted c;
    radio::Image read{};
    radio::Result r = radio::read_radio(l, read, c.progress());
    EXPECT_EQ(r.outcome, Outcome::bad_label);
    // The command and length are known, but with no channel named there is no index or image
    // offset, hence the two -1.
    EXPECT_EQ(r.block, (radio::BlockRef{'4', -1, -1, 32}));
    EXPECT_EQ(c.taken, 3 + 20);  // blocks 1, 2, 3 and channels 00 to 19
    // The image started zeroed, so zeros from channel 20 on show that neither the bad record nor
    // anything after it was stored.
    EXPECT_TRUE(std::all_of(read.begin() + radio::CHANNEL_BLOCK.at(20), read.end(),
                            [](uint8_t b) { return b == 0; }));
}

// One row of the table below. Rows that fail before the first block leave counted at its zeros.
struct Failure {
    const char* name;
    std::vector<std::string> options;
    bool write;
    Outcome outcome;
    Counted counted;                           // the progress told before the end
    serial::Status line = serial::Status::ok;  // how the line failed, for a line error
    // Lets GoogleTest print the row's name instead of its raw bytes.
    friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

class ProtocolFails : public Protocol, public ::testing::WithParamInterface<Failure> {};

TEST_P(ProtocolFails, SaysWhatHappened) {
    const Failure& f = GetParam();
    radio::PortLine& l = connect(f.options);
    Counted c;
    radio::Image img{};
    radio::Result r =
        f.write ? radio::write_radio(l, our_image(), radio::WriteMode::channels, c.progress())
                : radio::read_radio(l, img, c.progress());
    EXPECT_EQ(r.outcome, f.outcome);
    EXPECT_EQ(c.sending, f.counted.sending);
    EXPECT_EQ(c.accepted, f.counted.accepted);
    EXPECT_EQ(c.refused, f.counted.refused);
    EXPECT_EQ(c.taken, f.counted.taken);
    EXPECT_EQ(c.rejected, f.counted.rejected);
    // The line's own status is compared only here; in other rows the field just keeps its default.
    if (f.outcome == Outcome::line_error) {
        EXPECT_EQ(l.last_failure(), f.line);
    }
    if (f.outcome == Outcome::wrong_radio) {
        EXPECT_EQ(r.answer, "RI718");
    }
    // The options block at 0x50 is the first one a channels write sends, so it is the one refused.
    if (f.outcome == Outcome::refused) {
        EXPECT_EQ(r.block, (radio::BlockRef{'3', 0, 0x50, 16}));
    }
    if (f.outcome == Outcome::bad_label) {
        EXPECT_EQ(r.block.command, '4');
    }
}

// In RefusedTwice one block is sent twice and then given up. SilentMidWrite has 9 sent but 8
// accepted, because the line falls silent during the eighth channel. BadLabel takes blocks 1 to 3
// before the first channel fails, and the bad checksum comes on the seventh block, after 6 good
// ones.
INSTANTIATE_TEST_SUITE_P(
    Radio, ProtocolFails,
    ::testing::Values(
        Failure{"WrongRadio", {"--wrong-id"}, true, Outcome::wrong_radio, {}},
        Failure{"ShortIdentity", {"--short-id"}, false, Outcome::no_identity, {}},
        Failure{"NoEcho", {"--no-echo"}, true, Outcome::line_error, {}, serial::Status::timeout},
        Failure{"RefusedTwice", {"--refuse", "2"}, true, Outcome::refused, {2, 0, 2, 0, 0}},
        Failure{"SilentMidWrite",
                {"--silent-after", "300"},
                true,
                Outcome::line_error,
                {9, 8, 0, 0, 0},  // 300 bytes: the identity, block 3, 7 channels
                serial::Status::timeout},
        Failure{"NoReadStart", {"--no-read"}, false, Outcome::read_not_started, {}},
        Failure{"BadLabel", {"--bad-label"}, false, Outcome::bad_label, {0, 0, 0, 3, 0}},
        Failure{"BadChecksumAfterGoodBlocks",
                {"--bad-checksum", "6"},
                false,
                Outcome::read_broken_off,
                {0, 0, 0, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
