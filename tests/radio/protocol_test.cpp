// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol on a line in memory, against a radio the test plays: what the PC sends,
// the results, and the progress it tells. (tests/transfer/protocol_test.cpp runs the same
// functions against radiosim over a pseudo-terminal.)
#include "radio/protocol.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "radio/result_text.h"
#include "support/memory_line.h"
#include "support/scoped_env.h"

namespace {

using radio::Outcome;
using radio::Step;

std::string block_bytes(uint8_t command, std::span<const uint8_t> data) {
    std::string s(1, static_cast<char>(command));
    s.append(data.begin(), data.end());
    return s + static_cast<char>(radio::checksum(data));
}

// A radio behind the cable: it answers the query with `identity`, answers each block written
// with the next of `block_answers` ("Y" when they run out), and in a read says the next of
// `turns` after the PC's "R", after each of its "Y" and "N", and after the PC's identity.
class TestRadio {
public:
    explicit TestRadio(MemoryLine& line) : line_(line) {
        line.radio = [this](uint8_t b) { take(b); };
    }
    std::string identity = "RI618";
    std::deque<std::string> block_answers;
    std::deque<std::string> turns;
    int blocks_taken = 0;

private:
    void take(uint8_t b) {
        if (block_left_ > 0) {
            if (--block_left_ == 0) answer_block();
            return;
        }
        if (id_left_ > 0) {
            if (--id_left_ == 0) next_turn();
            return;
        }
        // The letters of the query are no commands (the "R" of "ARE").
        if (query_pos_ > 0 && b == static_cast<uint8_t>(radio::QUERY[query_pos_])) {
            if (radio::QUERY[++query_pos_] == '\0') {
                query_pos_ = 0;
                line_.say(identity);
            }
            return;
        }
        query_pos_ = b == static_cast<uint8_t>(radio::QUERY[0]) ? 1 : 0;
        if (query_pos_) return;
        if (const radio::Block* kind = radio::block_of(b)) {
            block_left_ = kind->length + 1;
        } else if (b == 'R' || b == 'Y' || b == 'N') {
            next_turn();
        }
    }
    void answer_block() {
        ++blocks_taken;
        std::string a = block_answers.empty() ? "Y" : block_answers.front();
        if (!block_answers.empty()) block_answers.pop_front();
        line_.say(a);
    }
    void next_turn() {
        if (turns.empty()) return;
        std::string t = turns.front();
        turns.pop_front();
        if (t == "0") id_left_ = radio::IDENTITY_SIZE;
        line_.say(t);
    }

    MemoryLine& line_;
    int query_pos_ = 0;
    int block_left_ = 0;
    int id_left_ = 0;
};

// The progress, counted by step, and every event kept.
struct Counted {
    std::vector<radio::Event> events;
    int count(Step s) const {
        int n = 0;
        for (const radio::Event& e : events) n += e.step == s;
        return n;
    }
    radio::Progress progress(int stop_at = -1) {
        return [this, stop_at](const radio::Event& e) {
            events.push_back(e);
            return static_cast<int>(events.size()) != stop_at;
        };
    }
};

constexpr radio::Echo BOTH_WAYS[] = {radio::Echo::whole_blocks, radio::Echo::byte_at_a_time};

// Bytes of no meaning, but with the labels and memory numbers that place the records.
radio::Image some_image() {
    radio::Image img{};
    for (int i = 0; i < radio::IMAGE_SIZE; ++i) img[i] = static_cast<uint8_t>(i * 7 + i / 256);
    for (int ch = 0; ch < radio::CH_COUNT; ++ch) {
        auto label = radio::channel_label(ch);
        std::copy(label.begin(), label.end(), img.begin() + radio::CHANNEL_BLOCK.at(ch));
    }
    for (int k = 0; k < radio::DIAL_COUNT; ++k) img[radio::DIAL_BLOCK.at(k)] = k + 1;
    return img;
}

std::string written(const radio::Image& img, radio::WriteMode mode) {
    std::string s = radio::QUERY;
    for (const radio::BlockRef& b : radio::write_plan(mode))
        s += block_bytes(b.command, std::span(img).subspan(b.offset, b.length));
    return s + "Q";
}

// ---------------------------------------------------------------- writing

TEST(WriteRadio, EveryBlockOfTheModeOnceAndTheEnd) {
    radio::Image img = some_image();
    for (auto [mode, blocks] : {std::pair{radio::WriteMode::channels, 52},
                                std::pair{radio::WriteMode::with_factory, 54}}) {
        MemoryLine line;
        line.echo_way = radio::Echo::whole_blocks;
        TestRadio radio(line);
        Counted c;
        radio::Result r = radio::write_radio(line, img, mode, c.progress());
        EXPECT_EQ(r.outcome, Outcome::done);
        EXPECT_EQ(r.accepted, blocks);
        EXPECT_EQ(line.sent, written(img, mode));
        EXPECT_EQ(c.count(Step::sending), blocks);
        EXPECT_EQ(c.count(Step::accepted), blocks);
        EXPECT_EQ(c.count(Step::refused), 0);
        EXPECT_EQ(c.events.front().block.command, mode == radio::WriteMode::channels ? '3' : '1');
        EXPECT_EQ(c.events.back().block, (radio::BlockRef{'5', 8, 0x5A0 + 24 * 8, 24}));
    }
}

TEST(WriteRadio, ARefusedBlockGoesOnceMoreAndTwiceEndsTheWrite) {
    radio::Image img = some_image();
    {
        MemoryLine line;
        TestRadio radio(line);
        radio.block_answers = {"Y", "N", "Y"};  // the first channel block, once refused
        Counted c;
        radio::Result r = radio::write_radio(line, img, radio::WriteMode::channels, c.progress());
        EXPECT_EQ(r.outcome, Outcome::done);
        EXPECT_EQ(c.count(Step::sending), 53);
        ASSERT_EQ(c.count(Step::refused), 1);
        EXPECT_EQ(c.events[3].block, (radio::BlockRef{'4', 0, 0x060, 32}));
        EXPECT_EQ(c.events[4].attempt, 1);
    }
    for (std::string answer : {"N", "?", ""}) {  // refused, another byte, no answer
        MemoryLine line;
        TestRadio radio(line);
        radio.block_answers = {"Y", "Y", answer, answer};
        Counted c;
        radio::Result r = radio::write_radio(line, img, radio::WriteMode::channels, c.progress());
        EXPECT_EQ(r.outcome, Outcome::refused) << answer;
        EXPECT_EQ(r.block, (radio::BlockRef{'4', 1, 0x080, 32}));
        EXPECT_EQ(r.accepted, 2);
        EXPECT_EQ(c.count(Step::refused), 2);
        EXPECT_EQ(radio.blocks_taken, 4);
        EXPECT_NE(line.sent.back(), 'Q');
    }
}

TEST(WriteRadio, CallbackEndsTheWriteWhereItSaysSo) {
    MemoryLine line;
    TestRadio radio(line);
    Counted c;
    radio::Result r =
        radio::write_radio(line, some_image(), radio::WriteMode::channels, c.progress(3));
    EXPECT_EQ(r.outcome, Outcome::cancelled);
    EXPECT_EQ(c.events.size(), 3u);  // sending, accepted, sending: the second block not sent
    EXPECT_EQ(radio.blocks_taken, 1);
    EXPECT_EQ(r.block.command, '4');
}

// ---------------------------------------------------------------- the identity

TEST(Identify, Answers) {
    struct Case {
        const char* identity;
        Outcome outcome;
        int queries;
    } cases[] = {
        {"RI618", Outcome::done, 1},
        {"RI718", Outcome::wrong_radio, 1},  // five characters: no second query
        {"RI6", Outcome::no_identity, 2},
        {"", Outcome::no_identity, 2},
    };
    for (const Case& c : cases) {
        MemoryLine line;
        TestRadio radio(line);
        radio.identity = c.identity;
        radio::Result r = radio::identify(line);
        EXPECT_EQ(r.outcome, c.outcome) << c.identity;
        std::string queries;
        for (int i = 0; i < c.queries; ++i) queries += radio::QUERY;
        EXPECT_EQ(line.sent, queries) << c.identity;
        EXPECT_EQ(r.answer, c.outcome == Outcome::done ? "" : c.identity);  // as it came
    }
}

// No echo at all: the line error comes at the first byte, or after the whole query when it
// goes out in one go.
TEST(Identify, NoEchoIsALineErrorAtTheFirstEcho) {
    for (radio::Echo way : BOTH_WAYS) {
        MemoryLine line;
        line.echo_way = way;
        line.echo = false;
        TestRadio radio(line);
        EXPECT_EQ(radio::identify(line).outcome, Outcome::line_error);
        EXPECT_EQ(line.sent, way == radio::Echo::whole_blocks ? radio::QUERY : "A");
        radio::Image img{};
        EXPECT_EQ(radio::write_radio(line, img, radio::WriteMode::channels).outcome,
                  Outcome::line_error);
        EXPECT_EQ(radio::read_radio(line, img).outcome, Outcome::line_error);
        EXPECT_EQ(line.drops, 2) << "each transfer that failed dropped what was left";
    }
}

// ---------------------------------------------------------------- the echoes

// QTEDIT_ECHO names the way for the editors, whose lines take it when they are made; unset or
// a name it does not know leaves whole blocks. (qtedit refuses an unknown name itself.)
TEST(Echoes, TheSettingNamesTheWay) {
    struct Case {
        const char* setting;  // null: unset
        std::optional<radio::Echo> named;
        radio::Echo way;
    } cases[] = {
        {nullptr, radio::Echo::whole_blocks, radio::Echo::whole_blocks},
        {"", radio::Echo::whole_blocks, radio::Echo::whole_blocks},
        {"block", radio::Echo::whole_blocks, radio::Echo::whole_blocks},
        {"byte", radio::Echo::byte_at_a_time, radio::Echo::byte_at_a_time},
        {"bytes", std::nullopt, radio::Echo::whole_blocks},
        {"BYTE", std::nullopt, radio::Echo::whole_blocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        EXPECT_EQ(radio::echo_named(c.setting ? c.setting : ""), c.named);
        ScopedEnv setting("QTEDIT_ECHO", c.setting);
        EXPECT_EQ(radio::echo_from_environment(), c.way);
        MemoryLine line;
        EXPECT_EQ(line.echo_way, c.way);
    }
}

// A lost echo or a changed one, in the query or in the first channel block, either way of
// echoing. Byte at a time, a lost echo ends the transfer at its byte, unless it is the last
// before the radio's answer, which is then taken for it (the block goes again, unanswered),
// and a changed one goes unseen. In whole blocks, the rest of the block has gone out when the
// echoes are looked at; a lost echo hides behind the radio's answer, and the answer that then
// does not come is the line error; a changed echo followed by an answer goes on as that
// answer says.
TEST(Echoes, LostOrChangedEchoEitherWay) {
    radio::Image img = some_image();
    const std::string all = written(img, radio::WriteMode::channels);
    const size_t query = sizeof radio::QUERY - 1;  // then the option block and channel 00
    const size_t option_end = query + 18, channel_end = option_end + 34;
    const long in_channel = static_cast<long>(option_end) + 5;
    auto upto = [&](size_t n) { return all.substr(0, n); };
    const std::string again = upto(channel_end) + all.substr(option_end);  // channel 00 twice
    const std::string twice = upto(channel_end) + all.substr(option_end, 34);
    struct Way {
        Outcome outcome;
        std::string sent;
    };
    struct Case {
        const char* name;
        long lost, wrong;     // the PC's byte whose echo is lost, or comes changed
        std::string answers;  // the radio's answers to the blocks ("Y" when they run out)
        Way by_byte, by_block;
    } cases[] = {
        {"LostInQuery",
         3,
         -1,
         "",
         {Outcome::line_error, upto(4)},
         {Outcome::line_error, upto(query)}},
        {"LostInBlock",
         in_channel,
         -1,
         "",
         {Outcome::line_error, upto(in_channel + 1)},
         {Outcome::line_error, upto(channel_end)}},
        {"LostChecksumEcho",
         long(channel_end) - 1,
         -1,
         "",
         {Outcome::done, again},
         {Outcome::line_error, upto(channel_end)}},
        {"ChangedInQuery", -1, 3, "", {Outcome::done, all}, {Outcome::done, all}},
        {"ChangedInBlock", -1, in_channel, "", {Outcome::done, all}, {Outcome::done, all}},
        // the radio took a damaged byte (its echo shows it) and refuses: the block goes again
        {"ChangedAndRefused", -1, in_channel, "YN", {Outcome::done, again}, {Outcome::done, again}},
        {"ChangedAndRefusedTwice",
         -1,
         in_channel,
         "YNN",
         {Outcome::refused, twice},
         {Outcome::refused, twice}},
    };
    for (const Case& k : cases) {
        for (radio::Echo way : BOTH_WAYS) {
            bool by_byte = way == radio::Echo::byte_at_a_time;
            SCOPED_TRACE(std::string(k.name) + (by_byte ? ", byte at a time" : ", whole blocks"));
            const Way& want = by_byte ? k.by_byte : k.by_block;
            MemoryLine line;
            line.echo_way = way;
            line.lost_echo = k.lost;
            line.wrong_echo = k.wrong;
            TestRadio radio(line);
            for (char a : k.answers) radio.block_answers.push_back(std::string(1, a));
            radio::Result r = radio::write_radio(line, img, radio::WriteMode::channels);
            EXPECT_EQ(r.outcome, want.outcome);
            EXPECT_EQ(line.drops, want.outcome == Outcome::done ? 0 : 1);
            EXPECT_TRUE(line.sent == want.sent)
                << "sent " << line.sent.size() << " bytes of " << all.size() << ", "
                << want.sent.size() << " expected";
        }
    }
}

// ---------------------------------------------------------------- reading

// The radio's turns for a read of the whole image: its identity request, every block of the
// image, the end.
std::deque<std::string> whole_read(const radio::Image& img) {
    std::deque<std::string> turns = {"0"};
    for (const radio::BlockRef& b : radio::image_plan())
        turns.push_back(block_bytes(b.command, std::span(img).subspan(b.offset, b.length)));
    turns.push_back("Q");
    return turns;
}

TEST(ReadRadio, TakesEveryBlockTheRadioSends) {
    radio::Image source = some_image();
    MemoryLine line;
    TestRadio radio(line);
    radio.turns = whole_read(source);
    Counted c;
    radio::Image img{};
    radio::Result r = radio::read_radio(line, img, c.progress());
    EXPECT_EQ(r.outcome, Outcome::done);
    EXPECT_EQ(r.accepted, 55);
    EXPECT_EQ(img, source);
    EXPECT_EQ(line.sent, std::string(radio::QUERY) + "R" + "RI618" + std::string(55, 'Y'));
    EXPECT_EQ(c.count(Step::taken), 55);
    EXPECT_EQ(c.count(Step::rejected), 0);
    EXPECT_EQ(c.events[3].block, (radio::BlockRef{'4', 0, 0x060, 32}));
}

TEST(ReadRadio, BlocksGoWhereTheirLabelsSay) {
    radio::Image img{};
    std::vector<uint8_t> ch(32, 0x11), m(24, 0x22);
    ch[0] = 0x10, ch[1] = 0x05;  // channel 05: only the low nibble of the first byte counts
    m[0] = 9;
    MemoryLine line;
    TestRadio radio(line);
    radio.turns = {block_bytes('4', ch), block_bytes('5', m), "Q"};  // no identity request
    Counted c;
    EXPECT_EQ(radio::read_radio(line, img, c.progress()).outcome, Outcome::done);
    EXPECT_TRUE(std::equal(ch.begin(), ch.end(), img.begin() + 0x060 + 32 * 5));
    EXPECT_TRUE(std::equal(m.begin(), m.end(), img.begin() + 0x5A0 + 24 * 8));
    EXPECT_EQ(c.events[0].block, (radio::BlockRef{'4', 5, 0x060 + 32 * 5, 32}));
    EXPECT_EQ(c.events[1].block, (radio::BlockRef{'5', 8, 0x5A0 + 24 * 8, 24}));
}

struct ReadCase {
    const char* name;
    std::vector<std::string> turns;  // "good3": a good option block; "bad3": a wrong checksum
    Outcome outcome;
    std::string answers;  // what the PC sent after its "R"
    std::string progress;
};

// A block whose data begin with `first` and `second` (a label, a memory number).
std::string good(uint8_t command, uint8_t first = 1, uint8_t second = 0x44) {
    std::vector<uint8_t> data(radio::block_of(command)->length, 0x44);
    data[0] = first;
    data[1] = second;
    return block_bytes(command, data);
}
std::string damaged(uint8_t command, uint8_t first = 1) {
    std::string s = good(command, first);
    s.back() ^= 0x5A;
    return s;
}

TEST(ReadRadio, HowAReadEnds) {
    const ReadCase cases[] = {
        {"GoodEnd", {"0", good('3'), good('5'), "Q"}, Outcome::done, "RI618YY", ".."},
        // neither "R" answered with a command ("Q" is none)
        {"QAtOnce", {"Q"}, Outcome::read_not_started, "R", ""},
        {"NotStarted", {"Z", "?"}, Outcome::read_not_started, "R", ""},
        {"StartedSecondTime", {"Z", good('3'), "Q"}, Outcome::done, "RY", "."},
        // a first command that is no good block is tolerated once
        {"RejectedFirst", {damaged('3'), good('3'), "Q"}, Outcome::done, "NY", "x."},
        // after a good block, anything but a good block or "Q" ends the read once the byte
        // after it has come, or failed to
        {"RejectedAfterGood",
         {good('3'), damaged('3'), good('3')},
         Outcome::read_broken_off,
         "YN",
         ".x"},
        {"IdentityAfterGood", {good('3'), "0", "Q"}, Outcome::read_broken_off, "YRI618", "."},
        {"SilenceAfterGood", {good('3')}, Outcome::read_broken_off, "Y", "."},
        {"ShortBlock", {"0", good('3').substr(0, 10)}, Outcome::read_broken_off, "RI618N", "x"},
        // a good block with no place: the label 00 1A names no channel; M0 no dialer memory
        {"NonBcdLabel", {good('3'), good('4', 0x00, 0x1A)}, Outcome::bad_label, "Y", "."},
        {"DialerZero", {good('5', 0)}, Outcome::bad_label, "", ""},
        // the checksum is judged first: a damaged block with a bad label only gets its "N"
        {"DamagedBadLabel", {damaged('5', 0), good('3'), "Q"}, Outcome::done, "NY", "x."},
    };
    for (const ReadCase& k : cases) {
        MemoryLine line;
        TestRadio radio(line);
        radio.turns.assign(k.turns.begin(), k.turns.end());
        Counted c;
        radio::Image img{};
        radio::Result r = radio::read_radio(line, img, c.progress());
        EXPECT_EQ(r.outcome, k.outcome) << k.name;
        std::string opening = std::string(radio::QUERY) + "R";
        EXPECT_EQ(line.sent.substr(0, opening.size()), opening) << k.name;
        EXPECT_EQ(line.sent.substr(opening.size()), k.answers) << k.name;
        std::string shown;
        for (const radio::Event& e : c.events) shown += e.step == Step::taken ? '.' : 'x';
        EXPECT_EQ(shown, k.progress) << k.name;
    }
}

// A read that broke off says what came in place of the next good block; a short identity
// answer is named as what it is.
TEST(ReadRadio, WhatEndedABrokenReadIsNamed) {
    const struct {
        const char* name;
        std::vector<std::string> turns;
        const char* reason;
    } cases[] = {
        {"BadChecksum",
         {good('3'), damaged('4'), good('4')},
         "the read broke off after 1 block: block 4 (a channel) came with a wrong checksum"},
        {"ShortBlock",
         {good('3'), good('5').substr(0, 9)},
         "the read broke off after 1 block: block 5 (a dialer memory) stopped before its "
         "checksum"},
        {"IdentityAgain",
         {good('3'), "0", "Q"},
         "the read broke off after 1 block: the radio asked for the identity again"},
        {"Silence",
         {good('3'), good('5')},
         "the read broke off after 2 blocks: the radio sent nothing more (no good block, no "
         "end)"},
        // a byte 0xFF is a byte, not the silence the reader stands in for it
        {"NoCommand",
         {good('3'), "\xFF", "Q"},
         "the read broke off after 1 block: the radio sent \"\\xFF\", which is no command"},
        // the last of the two, after a first command that is tolerated
        {"IdentityThenDamaged",
         {"0", damaged('3'), "Q"},
         "the read broke off after 0 blocks: block 3 (options) came with a wrong checksum"},
    };
    for (const auto& k : cases) {
        MemoryLine line;
        TestRadio radio(line);
        radio.turns.assign(k.turns.begin(), k.turns.end());
        radio::Image img{};
        radio::Result r = radio::read_radio(line, img);
        EXPECT_EQ(r.outcome, Outcome::read_broken_off) << k.name;
        EXPECT_EQ(radio::describe(r), k.reason) << k.name;
    }
    MemoryLine line;
    TestRadio radio(line);
    radio.identity = "RI6";
    EXPECT_EQ(radio::describe(radio::identify(line)),
              "short answer: the radio answered the identity query with \"RI6\", 3 of the 5 "
              "characters");
    radio.identity = "";
    EXPECT_EQ(radio::describe(radio::identify(line)),
              "no answer: the radio did not answer the identity query");
}

TEST(ReadRadio, BadLabelNamesTheBlockItCouldNotPlace) {
    MemoryLine line;
    TestRadio radio(line);
    radio.turns = {good('4', 0x00, 0x40)};  // channel 40 is no memory channel
    radio::Image img{};
    radio::Result r = radio::read_radio(line, img);
    EXPECT_EQ(r.outcome, Outcome::bad_label);
    EXPECT_EQ(r.block, (radio::BlockRef{'4', -1, -1, 32}));
    EXPECT_EQ(img, radio::Image{}) << "nothing is copied";
}

TEST(ReadRadio, CallbackEndsTheReadWhereItSaysSo) {
    MemoryLine line;
    TestRadio radio(line);
    radio.turns = whole_read(some_image());
    Counted c;
    radio::Image img{};
    radio::Result r = radio::read_radio(line, img, c.progress(2));
    EXPECT_EQ(r.outcome, Outcome::cancelled);
    EXPECT_EQ(r.accepted, 2);
    EXPECT_EQ(line.sent, std::string(radio::QUERY) + "R" + "RI618" + "Y");
}

}  // namespace
