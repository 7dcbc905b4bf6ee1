// SPDX-License-Identifier: GPL-3.0-or-later
// radiosim as a user starts it: under a link name of its own choosing.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/serial.h"
#include "support/radio_fixture.h"
#include "support/temp_dir.h"
#include "trans/trans.h"

namespace {

std::string link_target(const std::string& link) {
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

// A radio started again under the same name takes it over; the one that ends first leaves
// the other's link alone, and the last one takes its link with it.
TEST(RadiosimLink, EachRadioRemovesOnlyItsOwnLink) {
    TempDir tmp;  // removed with the radios' image and trace files in it
    const std::string& dir = tmp.path();
    std::string link = dir + "/radio";
    auto first = std::make_unique<Radiosim>(std::vector<std::string>{"--link", link}, dir);
    EXPECT_EQ(link_target(link), first->device());
    auto second = std::make_unique<Radiosim>(std::vector<std::string>{"--link", link}, dir);
    EXPECT_EQ(link_target(link), second->device());
    first.reset();
    EXPECT_EQ(link_target(link), second->device());
    second.reset();
    struct stat st {};
    EXPECT_NE(lstat(link.c_str(), &st), 0);
}

// As a USB adapter, the radio's side holds what goes to the PC until its latency timer runs out,
// unless a full packet is waiting: 62 echoes then come at once. The timer here is far longer
// than the test, so that nothing it holds can go up before the packet is full.
TEST(RadiosimLatency, FullPacketPassesAtOnce) {
    TempDir tmp;
    Radiosim radio({"--latency", "10000"}, tmp.path());
    serial::Port port;
    ASSERT_TRUE(port.open(radio.device(), 9600)) << port.error();
    for (int i = 0; i < 61; ++i)
        ASSERT_EQ(port.send(static_cast<uint8_t>('a' + i % 26), 1000), serial::Status::ok);
    uint8_t b = 0;
    EXPECT_EQ(port.receive(b, 300), serial::Status::timeout) << "held in the adapter";
    ASSERT_EQ(port.send('!', 1000), serial::Status::ok);
    std::string echoes;
    while (echoes.size() < 62 && port.receive(b, 3000) == serial::Status::ok)
        echoes += static_cast<char>(b);
    ASSERT_EQ(echoes.size(), 62u);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(echoes[i], 'a' + i % 26);
    EXPECT_EQ(echoes[61], '!');
}

}  // namespace

namespace {

using RadiosimOnce = TransferTest;

// With --once the radio leaves after the transfer, but only once the PC has the last byte:
// the echo of its "Q" after a write, the radio's own "Q" after a read. Leaving earlier hangs
// up the line under it, and the transfer that stored everything reports a line error. Run a
// few times, since that depends on who is scheduled first.
TEST_F(RadiosimOnce, TransferCompletesBeforeTheRadioLeaves) {
    for (int run = 0; run < 4; ++run) {
        bool write = run % 2 == 0;
        rs232c_close();
        rec.shown.clear();
        // The later runs through an adapter, whose timer holds the last bytes a while.
        start_radio(run < 2 ? std::vector<std::string>{"--once"}
                            : std::vector<std::string>{"--once", "--latency", "2"});
        type(key::SPACE);
        type(key::SPACE);
        type(key::ENTER);
        int result = write ? send_clone(0) : read_clone();
        EXPECT_EQ(result, 0) << (write ? "write " : "read ") << run << dialog_screen();
        EXPECT_TRUE(radio->ended_by_itself(5000));
    }
}

}  // namespace

namespace {

using RadiosimImage = TransferTest;

// The radio brings its memory file up to date between taking a block and answering it, so it
// writes into the file in place: a file replaced through a new one and a rename is written out
// by the file system at once, which on a busy disk holds the answer past the PC's wait.
TEST_F(RadiosimImage, StoredBlocksGoIntoTheSameFile) {
    start_radio();
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(stat(radio->image_path().c_str(), &before), 0);
    std::vector<uint8_t> held = radio->image();
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);
    ASSERT_EQ(send_clone(0), 0) << dialog_screen();
    ASSERT_EQ(stat(radio->image_path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    std::vector<uint8_t> stored = radio->image();
    EXPECT_EQ(stored.size(), held.size());
    EXPECT_NE(stored, held) << "the blocks written are in the file";
}

}  // namespace
