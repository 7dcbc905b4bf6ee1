// SPDX-License-Identifier: GPL-3.0-or-later
// Whole blocks or byte at a time, the radio receives the same bytes in the same order: a write
// and a read of random images through the serial port on radiosim, each way in turn.
#include <random>

#include "platform/serial.h"
#include "radio/port_line.h"
#include "radio/protocol.h"
#include "support/radio_fixture.h"

namespace {

class EchoWays : public TransferTest {
protected:
    // One transfer the given way on a radio started afresh: every byte the radio received.
    std::string transfer(radio::Echo way, bool write, const radio::Image& image,
                         radio::Image& read) {
        start_radio();
        serial::Port port;
        EXPECT_TRUE(port.open(radio->device(), 9600)) << port.error();
        port.discard_input();
        radio::PortLine line(port);
        line.echo_way = way;
        radio::Result r = write ? radio::write_radio(line, image, radio::WriteMode::with_factory)
                                : radio::read_radio(line, read);
        EXPECT_TRUE(r.ok()) << static_cast<int>(r.outcome);
        port.close();
        radio->stop();
        return radio->sent();
    }
};

// Random bytes, with the labels and memory numbers that give each record its place.
radio::Image random_image(std::mt19937& rng) {
    radio::Image img{};
    for (uint8_t& b : img) b = static_cast<uint8_t>(rng());
    for (int ch = 0; ch < radio::CH_COUNT; ++ch) {
        auto label = radio::channel_label(ch);
        std::copy(label.begin(), label.end(), img.begin() + radio::CHANNEL_BLOCK.at(ch));
    }
    for (int k = 0; k < radio::DIAL_COUNT; ++k) img[radio::DIAL_BLOCK.at(k)] = k + 1;
    return img;
}

TEST_F(EchoWays, RadioReceivesTheSameBytesEitherWay) {
    std::mt19937 rng(28);
    for (int round = 0; round < 2; ++round) {
        radio::Image image = random_image(rng), unused{};
        std::string by_block = transfer(radio::Echo::whole_blocks, true, image, unused);
        std::vector<uint8_t> written = radio->image();
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0x678, written.begin()));
        std::string by_byte = transfer(radio::Echo::byte_at_a_time, true, image, unused);
        EXPECT_EQ(by_block.size(), by_byte.size()) << "write, round " << round;
        EXPECT_TRUE(by_block == by_byte) << "write, round " << round;

        image = random_image(rng);
        give_radio(image.data());
        radio::Image read_by_block{}, read_by_byte{};
        by_block = transfer(radio::Echo::whole_blocks, false, {}, read_by_block);
        by_byte = transfer(radio::Echo::byte_at_a_time, false, {}, read_by_byte);
        EXPECT_EQ(by_block, by_byte) << "read, round " << round;
        EXPECT_EQ(read_by_block, image);
        EXPECT_EQ(read_by_byte, image);
    }
}

}  // namespace
