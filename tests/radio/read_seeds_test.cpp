// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds of the read fuzz target (tests/fuzz/corpus/radio_read_fuzz/*.talk), made here from
// the radio's side of a read written down (support/radio_talk.h): reads that complete in the
// ways a radio may send its image, and reads that end in each of the other ways. Each must end
// as it is meant to and as the protocol's rules say (support/read_model.h), and the committed
// file must hold exactly its bytes. After changing a seed, write the files again with
//   QTEDIT_WRITE_SEEDS=1 build/tests/unit_tests --gtest_filter='RadioReadSeeds.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "radio/codec.h"
#include "radio/protocol.h"
#include "support/radio_talk.h"
#include "support/read_model.h"

namespace {

using radio::Outcome;
using talk::Script;

// A radio with a few channels set, CAL and the VFO, two dialer memories and a tail of its own.
radio::Image some_radio() {
    radio::RadioData d = radio::initial_data(radio::Family::uhf);
    for (int ch : {0, 5, 39, radio::CH_CAL, radio::CH_VFO}) {
        d.channels[ch].delete_ = 0;
        d.channels[ch].rxfq = 446'006'250 + 12'500 * ch;
        d.channels[ch].txfq = d.channels[ch].rxfq - 5'000'000;
    }
    d.dialer[0].dialcnt = 3;
    d.dialer[8].dialcnt = 16;
    std::fill(std::begin(d.dialer[8].dialdt), std::end(d.dialer[8].dialdt), 0x0F);
    radio::Image img = radio::encode(d, radio::Family::uhf);
    for (int i = 0; i < 32; ++i) img[0x678 + i] = static_cast<uint8_t>(0xF0 + i);
    return img;
}

std::span<const uint8_t> bytes_of(const radio::Image& img, int offset, int length) {
    return std::span(img).subspan(offset, length);
}
std::span<const uint8_t> channel(const radio::Image& img, int ch) {
    return bytes_of(img, 0x060 + 32 * ch, 32);
}
std::span<const uint8_t> memory(const radio::Image& img, int k) {
    return bytes_of(img, 0x5A0 + 24 * k, 24);
}
std::span<const uint8_t> tail(const radio::Image& img) {
    return bytes_of(img, 0x678, 32);
}
std::span<const uint8_t> options(const radio::Image& img) {
    return bytes_of(img, 0x050, 16);
}

// The radio's opening: nothing as it comes up, its identity.
Script opening() {
    Script s;
    s.silence().says("RI618");
    return s;
}

// Every block of the image in image order: alignment, factory, options, 42 channels, 9
// dialer memories and the tail.
Script& whole_image(Script& s, const radio::Image& img) {
    s.block('1', bytes_of(img, 0x000, 32)).block('2', bytes_of(img, 0x020, 48));
    s.block('3', options(img));
    for (int ch = 0; ch < 42; ++ch) s.block('4', channel(img, ch));
    for (int k = 0; k < 9; ++k) s.block('5', memory(img, k));
    return s.block('6', tail(img));
}

std::vector<uint8_t> with_label(std::span<const uint8_t> record, uint8_t first, uint8_t second) {
    std::vector<uint8_t> r(record.begin(), record.end());
    r[0] = first;
    r[1] = second;
    return r;
}

struct Seed {
    const char* name;
    std::string bytes;
    Outcome outcome;
    int accepted;
};

std::vector<Seed> seeds() {
    const radio::Image img = some_radio();
    std::vector<Seed> out;
    auto add = [&](const char* name, const Script& s, Outcome o, int accepted) {
        out.push_back({name, s.bytes(), o, accepted});
    };
    {
        // The radio asks for the PC's identity first, then sends everything.
        Script s = opening();
        whole_image(s.says("0"), img).says("Q");
        add("whole_radio", s, Outcome::done, 55);
    }
    {
        // No identity request; the tail first, CAL and the VFO, a channel labelled 10 05
        // (only the low nibble counts), an alignment block of zeros (checksum FF), and the
        // same channel once more: the later copy stays.
        std::vector<uint8_t> zeros(32, 0);
        std::vector<uint8_t> again = with_label(channel(img, 0), 0x00, 0x05);
        Script s = opening();
        s.block('6', tail(img)).block('4', channel(img, 40)).block('4', channel(img, 41));
        s.block('4', with_label(channel(img, 5), 0x10, 0x05)).block('5', memory(img, 8));
        s.block('1', zeros).block('4', again).says("Q");
        add("any_order", s, Outcome::done, 7);
    }
    {
        // The first command a damaged block, tolerated since a good one follows.
        Script s = opening();
        s.damaged_block('3', options(img)).block('3', options(img));
        for (int ch = 0; ch < 3; ++ch) s.block('4', channel(img, ch));
        s.says("Q");
        add("rejected_first", s, Outcome::done, 4);
    }
    {
        // A short identity the first time; the first "R" unanswered; then the dialer.
        Script s;
        s.silence().says("RI6").silence().says("RI618").silence().says("0");
        for (int k = 0; k < 9; ++k) s.block('5', memory(img, k));
        s.says("Q");
        add("identity_twice", s, Outcome::done, 9);
    }
    {
        // After a good block a damaged one: the read is over once the next command comes.
        Script s = opening();
        s.says("0").block('3', options(img)).damaged_block('4', channel(img, 1));
        s.block('4', channel(img, 1)).says("Q");
        add("broken_off", s, Outcome::read_broken_off, 1);
    }
    {
        Script s = opening();  // channel 40 is no memory channel
        s.says("0").block('3', options(img)).block('4', with_label(channel(img, 3), 0x00, 0x40));
        add("bad_label", s, Outcome::bad_label, 1);
    }
    {
        Script s = opening();  // the user gives up while the fourth block comes
        s.says("0").block('3', options(img)).block('4', channel(img, 0));
        s.block('4', channel(img, 1)).user_stops().block('4', channel(img, 2)).says("Q");
        add("user_stops", s, Outcome::cancelled, 4);
    }
    {
        Script s = opening();  // the cable comes out halfway through a block
        s.says("0").block('3', options(img)).byte('4');
        for (uint8_t b : channel(img, 0).first(16)) s.byte(b);
        s.cable_pulled();
        add("cable_pulled", s, Outcome::line_error, 1);
    }
    {
        Script s = opening();  // ... and after a good block, before the PC's "Y"
        s.says("0").block('3', options(img)).cable_pulled();
        add("pulled_before_answer", s, Outcome::line_error, 1);
    }
    {
        Script s = opening();  // neither "R" answered with a command
        s.says("ZQ");
        add("not_started", s, Outcome::read_not_started, 0);
    }
    {
        Script s;
        s.silence().says("RI619");
        add("wrong_radio", s, Outcome::wrong_radio, 0);
    }
    {
        Script s;
        s.silence().says("RI").silence().says("RI6");
        add("no_identity", s, Outcome::no_identity, 0);
    }
    return out;
}

std::string corpus_file(const char* name) {
    return std::string(QTEDIT_SOURCE_DIR) + "/tests/fuzz/corpus/radio_read_fuzz/" + name + ".talk";
}

TEST(RadioReadSeeds, EachEndsAsMeantAndAsTheRulesSay) {
    for (const Seed& seed : seeds()) {
        radio::Image img{};
        talk::PlayedRead played = talk::play_read(seed.bytes, img);
        const radio::Result& r = played.result;
        EXPECT_EQ(r.outcome, seed.outcome) << seed.name;
        EXPECT_EQ(r.accepted, seed.accepted) << seed.name;

        talk::ReadModel m = talk::model_read(seed.bytes, radio::Image{});
        EXPECT_EQ(m.outcome, r.outcome) << seed.name;
        EXPECT_EQ(m.sent, played.sent) << seed.name;
        EXPECT_EQ(m.image, img) << seed.name;
        EXPECT_EQ(m.block, r.block) << seed.name;
        ASSERT_EQ(m.events.size(), played.events.size()) << seed.name;
        for (size_t i = 0; i < m.events.size(); ++i) {
            EXPECT_EQ(m.events[i].step, played.events[i].step) << seed.name << " " << i;
            EXPECT_EQ(m.events[i].block, played.events[i].block) << seed.name << " " << i;
        }
    }
}

TEST(RadioReadSeeds, CompleteReadsPutTailCalVfoAndDialerInTheirPlaces) {
    const radio::Image source = some_radio();
    for (const Seed& seed : seeds()) {
        std::string name = seed.name;
        if (name != "whole_radio" && name != "any_order") continue;
        radio::Image img{};
        ASSERT_TRUE(talk::play_read(seed.bytes, img).result.ok()) << name;
        auto same = [](std::span<const uint8_t> a, std::span<const uint8_t> b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        };
        EXPECT_TRUE(same(tail(img), tail(source))) << name;
        EXPECT_TRUE(same(channel(img, 40), channel(source, 40))) << name;
        EXPECT_EQ(img[0x060 + 32 * 40], 0x0C) << name;
        EXPECT_TRUE(same(channel(img, 41), channel(source, 41))) << name;
        EXPECT_EQ(img[0x060 + 32 * 41], 0x0A) << name;
        EXPECT_TRUE(same(memory(img, 8), memory(source, 8))) << name;
        if (name == "whole_radio") {
            EXPECT_EQ(img, source);
        }
        if (name == "any_order") {
            EXPECT_TRUE(same(channel(img, 5).subspan(2), channel(source, 0).subspan(2)))
                << "the later copy of channel 5 stays";
            EXPECT_TRUE(std::all_of(img.begin(), img.begin() + 32, [](uint8_t b) { return !b; }));
        }
    }
}

TEST(RadioReadSeeds, CommittedFilesHoldTheseBytes) {
    bool write = std::getenv("QTEDIT_WRITE_SEEDS") != nullptr;
    for (const Seed& seed : seeds()) {
        std::string path = corpus_file(seed.name);
        if (write) {
            std::ofstream(path, std::ios::binary) << seed.bytes;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(held == seed.bytes)
            << path << " is out of date: write the seeds again (QTEDIT_WRITE_SEEDS=1)";
    }
}

}  // namespace
