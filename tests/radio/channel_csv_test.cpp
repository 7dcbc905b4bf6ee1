// SPDX-License-Identifier: GPL-3.0-or-later
// Channel lists as CSV: the header and the rows written, tables that come back the same,
// lists as other tools write them read field by field (power in watts, one tone column, the
// forms a spreadsheet saves), and every row the radio cannot hold exactly refused with its
// line.
#include "radio/channel_csv.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "radio/codec.h"
#include "radio/csv_text.h"
#include "radio/data_file.h"
#include "support/random_channels.h"

namespace {

using radio::ChannelImport;
using radio::ChannelRules;
using radio::ChannelTable;
using radio::chblock;
using radio::Family;
using radio::ListRadio;
using radio::RadioData;

// The first 21 names are the standard columns other tools share, and the nine from PowerLevel on
// hold settings that have no standard column. The text must match the exported first line
// character for character, so renaming, adding or moving a column has to be done here as well.
const char HEADER[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,"
    "PowerLevel,BusyLockout,BatterySave,PriorityScan,PriorityChannel,PttId,SquelchType,"
    "SquelchCode,InhibitedTxFrequency";

// The rules of a list going into a radio of the family as the editor starts one.
ChannelRules rules_of(Family f) {
    // The false leaves the channels stored in the data out of it, so a channel without a row comes
    // out as a fresh one. expect_round_trip passes true to get the opposite, with the stored
    // channels as the base.
    return radio::channel_rules(radio::initial_data(f), false);
}

// Memory channels 0 to 39 are empty in this table, while CAL and VFO are already in use at the
// band's lower limit, 400 MHz. That is why an export of it still has two rows after the header.
ChannelTable uhf_table() {
    return radio::empty_channel_table(radio::UHF_BANDS.fq3_low);
}

// Takes a channel as the editor starts it and changes just the delete mark and the frequencies, so
// tones, power and priority keep their starting values. Frequencies are in hertz. A tx of 0 means
// simplex, for instance in_use(446'012'500) transmits on 446.0125 MHz too.
chblock in_use(int32_t rx, int32_t tx = 0) {
    chblock ch = uhf_table()[0];
    ch.delete_ = 0;
    ch.rxfq = rx;
    ch.txfq = tx ? tx : rx;
    return ch;
}

// Splits at CRLF and drops the line ends. The text "a\r\nb\r\n" gives two lines, since the
// position is then 6, the size of the text, and the loop stops without adding an empty third line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        // A last line without CRLF is still kept. The position then moves past the end of the
        // text, which also ends the loop.
        if (end == std::string::npos) end = text.size();
        v.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return v;
}

// What the import makes of a list whose rows were all to be taken.
ChannelTable imported(const std::string& text, const ChannelRules& rules) {
    // Refused rows are reported as failures but do not stop the test. The table is returned all
    // the same, so the caller's own checks still run and show what was read.
    ChannelImport r = radio::import_channels(text, rules);
    for (const radio::RowError& e : r.errors) ADD_FAILURE() << e.line << ": " << e.reason;
    EXPECT_TRUE(r.has_list);
    return r.channels;
}

// Compares the whole table, CAL and VFO included, and goes on after a difference so that one run
// shows each channel that differs, together with the list it was read from.
void expect_same_table(const ChannelTable& got, const ChannelTable& want, const std::string& text) {
    for (int i = 0; i < radio::CH_COUNT; ++i)
        EXPECT_TRUE(got[i] == want[i]) << "channel " << i << " of\n" << text;
}

// ---------------------------------------------------------------- writing
TEST(ChannelCsv, OutputOpensInASpreadsheet) {
    ChannelTable t = uhf_table();
    // One channel in use is enough to see a memory row next to the two rows for CAL and VFO.
    t[0] = in_use(446'012'500);
    std::string text = radio::export_channels(t, {});
    std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 4u);  // the header, channel 0, CAL, VFO
    EXPECT_EQ(lines[0], HEADER);
    // The final CRLF is checked apart from the counts below, which would also agree on a text
    // whose last line has no line end at all.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'))
        << "every line ends in CRLF";
    // The text is parsed again to count the fields, because a row ends in empty fields that still
    // need their commas. A row one comma short would fail here although it looks complete.
    for (const radio::csv::Record& r : radio::csv::parse(text).records)
        EXPECT_EQ(r.fields.size(), radio::CSV_COLUMNS.size()) << "line " << r.line;
    EXPECT_EQ(radio::CSV_COLUMNS.size(), radio::CSV_STANDARD_COLUMNS + 9u);
}

TEST(ChannelCsv, RowsHoldEachSettingInItsColumn) {
    ChannelTable t = uhf_table();
    t[0] = in_use(446'012'500);
    // The reference points into the table, so the settings below land in channel 3. Receiving on
    // 446 MHz and transmitting on 441 MHz is written as Duplex - with Offset 5.000000.
    chblock& rpt = t[3] = in_use(446'000'000, 441'000'000);
    // Encoder and decoder both on with the same tone index make TSQL. With two different indexes,
    // as in channel 5 below, the row says Cross and Tone->Tone instead.
    rpt.tdec = rpt.tenc = 1;
    rpt.tdecfq = rpt.tencfq = 8;  // 88.5 Hz
    rpt.skip = rpt.bclo = rpt.prisw = 1;
    rpt.prich = radio::CH_CAL;
    rpt.txpow = 1;
    rpt.sqltype = 1;
    rpt.dsqcode = 5;
    // Transmitting 1.25 MHz above the receive frequency gives Duplex + and Offset 1.250000. With
    // the encoder alone switched on, Tone says Tone, rToneFreq is the tone sent, and the unused
    // decode tone still fills cToneFreq.
    chblock& up = t[4] = in_use(430'000'000, 431'250'000);
    up.tenc = 1;
    up.tencfq = 12;  // 100.0 Hz
    up.tdecfq = 49;  // kept while the decoder is off
    up.txpow = 2;
    up.save = up.pttid = 1;
    up.prich = 0;
    // rToneFreq holds the tone sent and cToneFreq the tone listened for, so index 0 appears as
    // 67.0 and index 49 as 254.1.
    chblock& cross = t[5] = in_use(440'000'000);
    cross.tenc = cross.tdec = 1;
    cross.tencfq = 0;
    cross.tdecfq = 49;
    // A decoder without an encoder has no plain Tone word, so it is written as Cross with ->Tone.
    // The encode tone left at index 0 still shows as 67.0 in rToneFreq.
    chblock& rx_tone = t[6] = in_use(440'000'000);
    rx_tone.tdec = 1;
    rx_tone.tdecfq = 20;  // 131.8 Hz
    // An inhibited channel is written as Duplex off with a zero Offset, which leaves no room for
    // its transmit frequency. The 450 MHz goes into InhibitedTxFrequency, the last column, so that
    // it is not lost.
    chblock& off = t[7] = in_use(440'000'000, 450'000'000);
    off.txinh = 1;
    off.sqltype = 5;  // a type number only the image carries
    off.txpow = 0;    // a level only the image carries: the Low watts
    off.prisw = 1;
    off.prich = 8;  // an empty channel
    // A valid frequency is set on purpose: it is the delete mark that keeps channel 8 out of the
    // list, not what the channel holds.
    t[8] = in_use(512'000'000);
    t[8].delete_ = 1;  // empty: no row
    t[radio::CH_CAL].skip = 1;

    // The three values are the step index, the rated power and the deviation. Here they give TStep
    // 12.50, watts based on 5.0 W because no rated power is set, and Mode FM in each row.
    std::vector<std::string> lines = lines_of(radio::export_channels(t, {2, 0, 0}));
    // Rows come in channel order with the empty channels 1, 2 and 8 to 39 left out. Codes are
    // padded to three digits, as in 005, and numbers without a word of their own stay numbers,
    // such as power level 0 and squelch type 5 in row 7.
    const std::vector<std::string> want = {
        HEADER,
        "0,,446.012500,,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,,"
        "High,Off,Off,Off,VFO,Off,Noise,000,",
        "3,,446.000000,-,5.000000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,S,1.0W,,,,,,"
        "Low,On,Off,On,CAL,Off,Code,005,",
        "4,,430.000000,+,1.250000,Tone,100.0,254.1,023,NN,023,Tone->Tone,FM,12.50,,2.5W,,,,,,"
        "Mid,Off,On,Off,0,On,Noise,000,",
        "5,,440.000000,,0.000000,Cross,67.0,254.1,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,,"
        "High,Off,Off,Off,VFO,Off,Noise,000,",
        "6,,440.000000,,0.000000,Cross,67.0,131.8,023,NN,023,->Tone,FM,12.50,,5.0W,,,,,,"
        "High,Off,Off,Off,VFO,Off,Noise,000,",
        "7,,440.000000,off,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,FM,12.50,,1.0W,,,,,,"
        "0,Off,Off,On,8,Off,5,000,450.000000",
        "40,CAL,400.000000,,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,FM,12.50,S,5.0W,,,,,,"
        "High,Off,Off,Off,VFO,Off,Noise,000,",
        "41,VFO,400.000000,,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,,"
        "High,Off,Off,Off,VFO,Off,Noise,000,",
    };
    EXPECT_EQ(lines, want);
}

// TStep is the radio's step, Power the watts of its rated power (5.0 W below 1.0 W), Mode its
// deviation.
TEST(ChannelCsv, StepPowerAndModeAreTheRadios) {
    // The position in this array is the step index handed to the export, so index 2 must give
    // 12.50.
    const char* steps[] = {"5.00", "10.00", "12.50", "15.00", "20.00", "25.00", "30.00"};
    for (uint8_t s = 0; s < 7; ++s) {
        std::string row = lines_of(radio::export_channels(uhf_table(), {s, 0, 0})).at(1);  // CAL
        // Looking for the step together with the FM before it ties the match to the TStep column.
        // The step alone could also be found inside another number of the row.
        EXPECT_NE(row.find(std::string(",FM,") + steps[s] + ","), std::string::npos) << row;
    }
    struct Rated {
        // Rated power in tenths of a watt: 13 is 1.3 W and 250 is 25 W.
        uint16_t rtxpow;
        const char *low, *mid, *high;
    };
    // Low is a fifth of the rated power and Mid a half, rounded to a tenth of a watt. For 13 that
    // is 0.26 and 0.65 W, written 0.3W and 0.7W. From 10 W up a zero tenth is dropped, so 25W
    // stands next to 12.5W. A value of 9 is below 1.0 W and counts as 5.0 W, just as 0 does.
    const Rated rated[] = {
        {0, "1.0W", "2.5W", "5.0W"},  {9, "1.0W", "2.5W", "5.0W"},
        {10, "0.2W", "0.5W", "1.0W"}, {13, "0.3W", "0.7W", "1.3W"},
        {40, "0.8W", "2.0W", "4.0W"}, {250, "5.0W", "12.5W", "25W"},
        {500, "10W", "25W", "50W"},   {9999, "200W", "500W", "999.9W"},
    };
    for (const Rated& r : rated) {
        ChannelTable t = uhf_table();
        // Low stands twice because levels 0 and 1 are written with the same watts. The PowerLevel
        // column is what tells them apart.
        const char* want[] = {r.low, r.low, r.mid, r.high};  // by txpow 0..3
        for (uint8_t p = 0; p <= 3; ++p) {
            t[radio::CH_VFO].txpow = p;
            // Record 0 is the header, 1 is CAL and 2 is VFO, the channel whose power is set above.
            // The last value of 1 selects narrow deviation.
            std::vector<std::string> f =
                radio::csv::parse(radio::export_channels(t, {0, r.rtxpow, 1})).records.at(2).fields;
            // Counted from 0, field 15 is Power and field 12 is Mode. A change in the column order
            // moves both numbers.
            EXPECT_EQ(f.at(15), want[p]) << r.rtxpow << " level " << int{p};
            EXPECT_EQ(f.at(12), "NFM");
        }
    }
}

// ---------------------------------------------------------------- round trips
// The list of a radio's data read back: with the data file itself as the base, the same
// table, empty channels and all, and the same deviation; without a base, the same channels in
// use, the others empty as the editor starts them, the deviation from the rows.
void expect_round_trip(const RadioData& d, Family f) {
    std::string text = radio::export_channels(d.channels, radio::list_radio(d));
    // Empty channels have no row, so what they still hold can come back solely from the base. This
    // is why the data itself goes in here with true.
    ChannelImport with = radio::import_channels(text, radio::channel_rules(d, true));
    for (const radio::RowError& e : with.errors) ADD_FAILURE() << e.line << ": " << e.reason;
    expect_same_table(with.channels, d.channels, text);
    EXPECT_EQ(with.deviation, d.alignment.DEVISL);

    RadioData start = radio::initial_data(f);
    // This import knows nothing of d but the text, so each setting of a channel in use, and the
    // deviation, must have come through a column of the list.
    ChannelImport bare = radio::import_channels(text, radio::channel_rules(start, false));
    for (const radio::RowError& e : bare.errors) ADD_FAILURE() << e.line << ": " << e.reason;
    ChannelTable want = d.channels, fresh = radio::empty_channel_table(start.factory.FQ3RANL);
    // The loop stops before CAL and VFO, as these have rows of their own and must come back as
    // they were. An empty memory channel is expected fresh, because its old contents were not in
    // the list.
    for (int i = 0; i < radio::MEMORY_CHANNELS; ++i)
        if (want[i].delete_) want[i] = fresh[i];
    expect_same_table(bare.channels, want, text);
    EXPECT_EQ(bare.deviation, d.alignment.DEVISL);
}

struct RoundTrip {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer. Each one
    // changes the data in place just before it is exported.
    void (*change)(RadioData&);  // channel 5 in use, channel 9 empty
};

TEST(ChannelCsv, FixedCasesComeBackTheSame) {
    const RoundTrip cases[] = {
        {"simplex on 12.5 kHz",
         [](RadioData& d) { d.channels[5].rxfq = d.channels[5].txfq = 446'012'500; }},
        {"band edges",
         [](RadioData& d) { d.channels[5].rxfq = 400'000'000, d.channels[5].txfq = 512'000'000; }},
        {"shift down", [](RadioData& d) { d.channels[5].txfq -= 5'000'000; }},
        {"shift up by 2.5 kHz",
         [](RadioData& d) { d.channels[5].rxfq = 446'010'000, d.channels[5].txfq = 446'012'500; }},
        {"inhibited, transmit frequency kept",
         [](RadioData& d) { d.channels[5].txinh = 1, d.channels[5].txfq = 440'000'000; }},
        {"inhibited simplex", [](RadioData& d) { d.channels[5].txinh = 1; }},
        {"encoder only, decode tone kept",
         [](RadioData& d) {
             // The two indexes differ on purpose: if the import swapped the tone columns, or
             // copied the encode tone over the unused decode tone, the tables would no longer be
             // equal.
             d.channels[5].tenc = 1, d.channels[5].tencfq = 49, d.channels[5].tdecfq = 3;
         }},
        {"decoder only, encode tone kept",
         [](RadioData& d) {
             d.channels[5].tdec = 1, d.channels[5].tdecfq = 49, d.channels[5].tencfq = 7;
         }},
        {"one tone both ways",
         [](RadioData& d) {
             // Equal indexes are written as TSQL, which is read back from cToneFreq alone, so the
             // import has to set both fields from that one column.
             d.channels[5].tdec = d.channels[5].tenc = 1,
             d.channels[5].tdecfq = d.channels[5].tencfq = 26;
         }},
        {"two tones",
         [](RadioData& d) {
             // Neighbouring indexes, 1 for the decoder and 2 for the encoder, make a swap of the
             // two directions visible.
             d.channels[5].tdec = d.channels[5].tenc = 1, d.channels[5].tdecfq = 1,
             d.channels[5].tencfq = 2;
         }},
        {"tones off but kept",
         [](RadioData& d) { d.channels[5].tdecfq = 10, d.channels[5].tencfq = 11; }},
        {"code squelch",
         [](RadioData& d) { d.channels[5].sqltype = 1, d.channels[5].dsqcode = 999; }},
        {"code kept under noise squelch", [](RadioData& d) { d.channels[5].dsqcode = 7; }},
        {"squelch type 7", [](RadioData& d) { d.channels[5].sqltype = 7; }},
        {"every flag",
         [](RadioData& d) {
             d.channels[5].bclo = d.channels[5].skip = d.channels[5].save = d.channels[5].pttid = 1;
         }},
        {"priority on CAL",
         [](RadioData& d) { d.channels[5].prisw = 1, d.channels[5].prich = radio::CH_CAL; }},
        {"priority channel kept while off", [](RadioData& d) { d.channels[5].prich = 0; }},
        {"priority on itself",
         [](RadioData& d) { d.channels[5].prisw = 1, d.channels[5].prich = 5; }},
        {"priority on an empty channel",
         [](RadioData& d) { d.channels[5].prisw = 1, d.channels[5].prich = 9; }},
        {"power 0", [](RadioData& d) { d.channels[5].txpow = 0; }},
        {"low power", [](RadioData& d) { d.channels[5].txpow = 1; }},
        {"middle power of 25 W",
         [](RadioData& d) { d.channels[5].txpow = 2, d.factory.RTXPOW = 250; }},
        {"narrow FM", [](RadioData& d) { d.alignment.DEVISL = 1; }},
        {"an empty channel keeps what it holds",
         [](RadioData& d) {
             // Channel 9 stays marked empty, so its frequency and flags never reach the list. Read
             // back over the same data they must survive; read back without a base the channel
             // must be fresh.
             d.channels[9].rxfq = 470'000'000, d.channels[9].tenc = d.channels[9].bclo = 1;
         }},
        {"CAL and VFO of their own",
         [](RadioData& d) {
             d.channels[radio::CH_CAL].rxfq = 433'000'000, d.channels[radio::CH_VFO].txpow = 1;
         }},
    };
    // Each case starts from new data, so the change made by one case cannot leak into the next.
    // The trace puts the name of the case into the failures reported from expect_round_trip.
    for (const RoundTrip& c : cases) {
        RadioData d = radio::initial_data(Family::uhf);
        d.channels = uhf_table();
        d.channels[0] = in_use(430'000'000);
        d.channels[5] = in_use(446'000'000);
        c.change(d);
        SCOPED_TRACE(c.name);
        expect_round_trip(d, Family::uhf);
    }
}

TEST(ChannelCsv, RandomRadiosOfAllFourModelsComeBackTheSame) {
    // The fixed seed repeats the same sequence on each run, so a failing round can be run again.
    // Adding draws or changing the loop order gives all later rounds other radios.
    std::mt19937 rng(1818);
    for (Family f : {Family::uhf, Family::vhf})
        for (bool first : {false, true})
            for (int round = 0; round < 100; ++round) {
                SCOPED_TRACE(testing::Message()
                             << (f == Family::uhf ? "UHF" : "VHF")
                             << (first ? " first variant" : "") << " round " << round);
                // Random data goes through encode and decode before it is compared. The list is
                // then measured against what a data file gives back, not against values that exist
                // just in memory.
                RadioData held = test_channels::random_radio(rng, f, first);
                expect_round_trip(radio::decode(radio::encode(held, f), f), f);
                // And tables as the editor makes them.
                RadioData d = radio::initial_data(f);
                d.channels = test_channels::random_table(rng, radio::bands(f), first);
                expect_round_trip(d, f);
            }
}

// ---------------------------------------------------------------- lists of other tools
// As another tool writes it: only the standard columns, names, CRLF.
const char STANDARD_LIST[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "0,Simplex,438.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
    "1,Rpt+,439.125000,+,5.000000,Tone,123.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,Low,,,,,\r\n"
    "2,Rpt-,445.000000,-,7.600000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
    "3,Split,431.000000,split,441.000000,Cross,67.0,254.1,023,NN,023,Tone->Tone,FM,5.00,,High,"
    ",,,,\r\n"
    "4,Listen,433.500000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
    "5,Scan,434.000000,,0.000000,Cross,88.5,151.4,023,NN,023,->Tone,FM,5.00,S,Mid,,,,,\r\n"
    "39,\"Last, \"\"one\"\"\",511.987500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,"
    "High,a comment,,,,\r\n"
    "41,VFO,400.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n";

TEST(ChannelCsv, AStandardListIsReadFieldByField) {
    // No rows may be refused here although the nine columns of our own are absent. Each block
    // below follows one row of the list and checks the fields that row decides.
    ChannelTable t = imported(STANDARD_LIST, rules_of(Family::uhf));
    const chblock& simplex = t[0];
    EXPECT_EQ(simplex.delete_, 0);
    EXPECT_EQ(simplex.rxfq, 438'500'000);
    EXPECT_EQ(simplex.txfq, 438'500'000);
    EXPECT_EQ(simplex.txinh, 0);
    EXPECT_EQ(simplex.tenc, 0);
    EXPECT_EQ(simplex.tdec, 0);
    EXPECT_EQ(simplex.tencfq, 8);  // the unused tones are kept
    EXPECT_EQ(simplex.tdecfq, 8);
    EXPECT_EQ(simplex.txpow, 3);
    EXPECT_EQ(simplex.skip, 0);

    const chblock& up = t[1];
    EXPECT_EQ(up.rxfq, 439'125'000);
    // Duplex + adds the Offset to the receive frequency: 439.125 + 5 = 444.125 MHz.
    EXPECT_EQ(up.txfq, 444'125'000);
    EXPECT_EQ(up.tenc, 1);
    EXPECT_EQ(up.tencfq, 18);  // 123.0
    EXPECT_EQ(up.tdec, 0);
    EXPECT_EQ(up.txpow, 1);

    const chblock& down = t[2];
    // Duplex - subtracts it: 445 - 7.6 = 437.4 MHz. The row has 88.5 in rToneFreq and 100.0 in
    // cToneFreq, so index 12 in both directions shows which column TSQL reads.
    EXPECT_EQ(down.txfq, 437'400'000);
    EXPECT_EQ(down.tenc, 1);
    EXPECT_EQ(down.tdec, 1);
    EXPECT_EQ(down.tencfq, 12);  // TSQL: cToneFreq both ways
    EXPECT_EQ(down.tdecfq, 12);

    const chblock& split = t[3];
    EXPECT_EQ(split.rxfq, 431'000'000);
    // With Duplex split the Offset column holds the transmit frequency itself, not a distance from
    // the receive frequency.
    EXPECT_EQ(split.txfq, 441'000'000);
    EXPECT_EQ(split.tenc, 1);
    EXPECT_EQ(split.tencfq, 0);  // 67.0 out
    EXPECT_EQ(split.tdec, 1);
    EXPECT_EQ(split.tdecfq, 49);  // 254.1 in

    const chblock& listen = t[4];
    EXPECT_EQ(listen.txinh, 1);
    // The list has no InhibitedTxFrequency column, so the transmit frequency falls back to the
    // receive frequency.
    EXPECT_EQ(listen.txfq, 433'500'000);

    const chblock& scan = t[5];
    EXPECT_EQ(scan.skip, 1);
    EXPECT_EQ(scan.txpow, 2);
    // ->Tone turns on the decoder alone. The 88.5 in rToneFreq is still stored as encode index 8,
    // ready for use but switched off.
    EXPECT_EQ(scan.tenc, 0);
    EXPECT_EQ(scan.tencfq, 8);
    EXPECT_EQ(scan.tdec, 1);
    EXPECT_EQ(scan.tdecfq, 24);  // 151.4

    // The Name in this row holds a comma and doubled quotes. If the quoting were read wrongly the
    // columns would shift and the frequency would not be found in its place.
    EXPECT_EQ(t[39].rxfq, 511'987'500);
    EXPECT_EQ(t[radio::CH_VFO].rxfq, 400'100'000);
    // What the radio has and the list does not say is as the editor starts a channel.
    for (int i : {0, 1, 2, 3, 4, 5, 39, radio::CH_VFO}) {
        EXPECT_EQ(t[i].delete_, 0) << i;
        EXPECT_EQ(t[i].bclo + t[i].save + t[i].prisw + t[i].pttid + t[i].sqltype, 0) << i;
        EXPECT_EQ(t[i].dsqcode, 0) << i;
        EXPECT_EQ(t[i].prich, radio::CH_VFO) << i;
    }
    // Without a row: memory channels empty, CAL in use at the band's lower limit.
    ChannelTable fresh = uhf_table();
    // Channels 6 and 38 are the first and last of the gap between rows 5 and 39, and CAL lies
    // between row 39 and the VFO row.
    for (int i : {6, 38, radio::CH_CAL}) EXPECT_TRUE(t[i] == fresh[i]) << i;
}

TEST(ChannelCsv, ColumnsAreFoundByNameInAnyOrder) {
    // The header has a UTF-8 byte order mark, spaces around a name and mixed case, and the lines
    // end in a bare LF. The blank line and the row of commas must be skipped, not refused for a
    // missing Location, and vfo in small letters must name the VFO.
    ChannelTable t = imported(
        "\xEF\xBB\xBF Frequency ,comment,LOCATION,skip,priorityscan,PriorityChannel\n"
        "446.5,\"x, y\",2,s,on,CAL\n"
        "\n"
        ",,,,,\n"  // a spreadsheet's empty row
        "446.1,,vfo,,,\n",
        rules_of(Family::uhf));
    EXPECT_EQ(t[2].delete_, 0);
    EXPECT_EQ(t[2].rxfq, 446'500'000);
    EXPECT_EQ(t[2].skip, 1);
    EXPECT_EQ(t[2].prisw, 1);
    EXPECT_EQ(t[2].prich, radio::CH_CAL);
    EXPECT_EQ(t[radio::CH_VFO].rxfq, 446'100'000);
}

TEST(ChannelCsv, ValuesWrittenDifferentlyButExactlyAreTaken) {
    // Extra digits are accepted as long as they are zeros: 446.012500000 is a whole number of
    // hertz. With a last digit other than zero, as in 446.0125001 among the refused rows, the
    // value cannot be held exactly.
    const std::pair<const char*, int32_t> freqs[] = {
        {"446.0125", 446'012'500}, {"446.012500000", 446'012'500}, {"0446.01250", 446'012'500},
        {"446", 446'000'000},      {"446.", 446'000'000},          {" 446.5 ", 446'500'000},
    };
    for (const auto& [text, hz] : freqs) {
        ChannelTable t =
            imported(std::string("Location,Frequency\n0,") + text + "\n", rules_of(Family::uhf));
        EXPECT_EQ(t[0].rxfq, hz) << text;
    }
    // Tones are matched by value and not by spelling, so 100 finds 100.0 at index 12 and 067.0
    // finds index 0.
    const std::pair<const char*, int> tones[] = {
        {"88.5", 8}, {"88.50", 8}, {"100", 12}, {"067.0", 0}, {"254.10", 49}};
    for (const auto& [text, index] : tones) {
        ChannelTable t =
            imported(std::string("Location,Frequency,Tone,rToneFreq\n0,446,Tone,") + text + "\n",
                     rules_of(Family::uhf));
        EXPECT_EQ(t[0].tencfq, index) << text;
    }
    // Wide or narrow is the whole radio's deviation, not a channel's: both are FM channels.
    for (const char* mode : {"FM", "NFM", "nfm", ""}) {
        ChannelTable t = imported(std::string("Location,Frequency,Mode\n0,446,") + mode + "\n",
                                  rules_of(Family::uhf));
        EXPECT_EQ(t[0].delete_, 0) << mode;
    }
}

// Power: our PowerLevel exactly where it is given; else the words, or watts to the nearest
// level of the rated power (5.0 W without one), a tie to the lower level; empty is High.
TEST(ChannelCsv, PowerInWattsGoesToTheNearestLevel) {
    struct Case {
        uint16_t rated;
        const char* power;
        const char* level;  // PowerLevel, or "" for none
        int txpow;
    };
    // With 5.0 W the levels are 1.0, 2.5 and 5.0 W. The middle of the lower two is 1.75, so 1.75W
    // is Low and 1.76W is Mid; 3.75 and 3.76 do the same higher up. With 25 W, 8.75W lies halfway
    // between 5.0 and 12.5 and is Low. Watts above the top level are High. A given PowerLevel wins
    // even over a Power that cannot be read, while a blank one counts as empty.
    const Case cases[] = {
        {0, "5.0W", "", 3},       {0, "5W", "", 3},      {0, "5", "", 3},       {0, "50W", "", 3},
        {0, "0.5W", "", 1},       {0, "0 W", "", 1},     {0, "2.5w", "", 2},    {0, "1.75W", "", 1},
        {0, "1.76W", "", 2},      {0, "3.75W", "", 2},   {0, "3.76", "", 3},    {0, "low", "", 1},
        {0, "MID", "", 2},        {0, "High", "", 3},    {0, "", "", 3},        {9, "1.0W", "", 1},
        {250, "5.0W", "", 1},     {250, "8.75W", "", 1}, {250, "12.5W", "", 2}, {250, "25W", "", 3},
        {250, "5.0W", "High", 3}, {0, "50W", "0", 0},    {0, "x", "Mid", 2},    {0, "1.0W", " ", 1},
    };
    for (const Case& c : cases) {
        ChannelRules rules = rules_of(Family::uhf);
        rules.rated_power = c.rated;
        // Both fields are quoted, so that an empty or blank value reaches the import as exactly
        // that field.
        std::string list = std::string("Location,Frequency,Power,PowerLevel\n0,446,\"") + c.power +
                           "\",\"" + c.level + "\"\n";
        ChannelImport r = radio::import_channels(list, rules);
        SCOPED_TRACE(list);
        // The message is built only when the check fails, and then there is a first error to show.
        // The assert also leaves the test before a table with a refused row is looked at.
        ASSERT_TRUE(r.errors.empty()) << r.errors[0].reason;
        EXPECT_EQ(r.channels[0].txpow, c.txpow);
    }
    ChannelImport bad =
        radio::import_channels("Location,Frequency,PowerLevel\n0,446,4\n", rules_of(Family::uhf));
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].reason, "PowerLevel \"4\" is not Low, Mid, High or 0 to 3");
}

// Through the other tool, which keeps none of our own columns, each level comes back from its
// watts.
TEST(ChannelCsv, WattsComeBackAsTheirLevel) {
    for (uint16_t rated : {0, 10, 13, 50, 250, 9999}) {
        ChannelTable t = uhf_table();
        // Levels 1 to 3 are used and level 0 is left out, because it is written with the Low watts
        // and would come back as level 1.
        for (int i = 0; i < 3; ++i) {
            t[i] = in_use(446'000'000);
            t[i].txpow = static_cast<uint8_t>(i + 1);
        }
        std::string text = radio::export_channels(t, {0, rated, 0});
        // The first match is the one in the header, and 10 is the length of the name. Under an
        // unknown name the column is ignored, so the level has to be worked out from Power.
        text.replace(text.find("PowerLevel"), 10, "Level");  // a column it does not know
        ChannelRules rules = rules_of(Family::uhf);
        // Reading needs the same rated power as writing. A list written for 25 W has 5.0W as Low,
        // which would be High for a radio taken as 5.0 W.
        rules.rated_power = rated;
        expect_same_table(imported(text, rules), t, text);
    }
}

// A list with one of the two tone columns has its tone in it both ways; a tone the channel
// does not use is ignored when it is none of the 50.
TEST(ChannelCsv, OneToneColumnServesBothWays) {
    ChannelTable c = imported(
        "Location,Frequency,Tone,cToneFreq\n0,446,Tone,100.0\n1,446,TSQL,88.5\n2,446,,62.5\n",
        rules_of(Family::uhf));
    EXPECT_EQ(c[0].tenc, 1);
    EXPECT_EQ(c[0].tencfq, 12);
    EXPECT_EQ(c[1].tencfq, 8);
    EXPECT_EQ(c[1].tdecfq, 8);
    EXPECT_EQ(c[2].tencfq + c[2].tdecfq, 0);
    // The other way round: the decoder would normally read cToneFreq, but with just rToneFreq in
    // the list it takes 151.4 from there.
    ChannelTable r = imported(
        "Location,Frequency,Tone,CrossMode,rToneFreq\n0,446,Cross,->Tone,"
        "151.4\n",
        rules_of(Family::uhf));
    EXPECT_EQ(r[0].tdec, 1);
    EXPECT_EQ(r[0].tdecfq, 24);
    // When both columns exist, Tone reads rToneFreq alone. The x in cToneFreq is not an error, and
    // the decode index keeps its starting value of 0.
    ChannelImport unused = radio::import_channels(
        "Location,Frequency,Tone,rToneFreq,cToneFreq\n0,446,Tone,88.5,x\n", rules_of(Family::uhf));
    EXPECT_TRUE(unused.errors.empty());
    EXPECT_EQ(unused.channels[0].tdecfq, 0);
}

// What spreadsheets save: "Unicode text" (UTF-16 with a byte order mark, tab separated),
// UTF-16 of either byte order, tabs; and what is no list, said as what it is.
std::string utf16(const std::string& ascii, bool big_endian, bool bom) {
    // Works for ASCII text alone: each character becomes two bytes, a zero byte and the character,
    // in the order asked for. The mark is put in front only if bom is set, so the reader can also
    // be tried on text that does not announce itself.
    std::string out = bom ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : ascii) {
        out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

TEST(ChannelCsv, ListsInTheFormsSpreadsheetsSaveAreRead) {
    // The line starting with # comes before the header and has to be skipped. No field contains a
    // comma, so the commas can be swapped for tabs below without changing the data.
    const std::string list =
        "# exported\r\nLocation,Name,Frequency,Tone,rToneFreq,Power\r\n0,a,438.5,Tone,88.5,"
        "5W\r\n1,b,439,,,low\r\n2,c,439.5,,,\r\n";
    ChannelTable want = imported(list, rules_of(Family::uhf));
    std::string tabs = list;
    std::replace(tabs.begin(), tabs.end(), ',', '\t');
    // The forms are tabs in plain text, both byte orders with a mark, both without one, and tabs
    // after a UTF-8 mark. Without a mark the byte order has to be found from the bytes themselves.
    for (const std::string& form :
         {tabs, utf16(tabs, false, true), utf16(list, true, true), utf16(tabs, false, false),
          utf16(list, true, false), std::string("\xEF\xBB\xBF") + tabs}) {
        SCOPED_TRACE(testing::PrintToString(form));
        expect_same_table(imported(form, rules_of(Family::uhf)), want, form);
    }
    // The forms above are compared with the plain list, so an import that read nothing would agree
    // with itself. These two checks show that the rows really arrived.
    EXPECT_EQ(want[0].tenc, 1);
    EXPECT_EQ(want[1].txpow, 1);
    // A column of the user's own whose name has a comma: still the tabs separate the columns.
    const std::string noted = "Location\tFrequency\tNotes, misc\r\n0\t438.5\ta, b\r\n";
    for (const std::string& form : {noted, utf16(noted, false, true)})
        EXPECT_EQ(imported(form, rules_of(Family::uhf))[0].rxfq, 438'500'000);

    const std::string save_as =
        ": save it from the spreadsheet as CSV (comma-separated values, UTF-8)";
    // Strings with NUL bytes are given an explicit length, since they would otherwise end at the
    // first NUL. The UTF-32 mark begins with the same two bytes as the UTF-16 one and must not be
    // taken for it. The data file is full of NUL bytes too, yet has to be named as a data file and
    // not as binary data.
    const std::pair<std::string, std::string> refused[] = {
        {std::string("PK\x03\x04\x14\x00", 6),
         "the file is a spreadsheet workbook (.xlsx or .ods), not text" + save_as},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
         "the file is an Excel 97-2003 workbook (.xls), not text" + save_as},
        {std::string("\xFF\xFE\0\0L\0\0\0", 8), "the file is UTF-32 text" + save_as},
        {std::string("Location,Frequency\n\0\x01", 21),
         "the file holds binary data (NUL bytes), not text" + save_as},
        {radio::IDENTITY + std::string(radio::DATA_FILE_SIZE - radio::IDENTITY_SIZE, '\0'),
         "the file is a channel data file of the radio, not a CSV list"},
    };
    for (const auto& [bytes, reason] : refused) {
        ChannelImport r = radio::import_channels(bytes, rules_of(Family::uhf));
        EXPECT_FALSE(r.has_list);
        ASSERT_EQ(r.errors.size(), 1u) << reason;
        EXPECT_EQ(r.errors[0].line, 0);
        EXPECT_EQ(r.errors[0].reason, reason);
    }
}

// ---------------------------------------------------------------- refused rows
struct BadRow {
    const char* row;  // Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,CrossMode,
                      // Mode,Skip,Power,PriorityScan,PriorityChannel,SquelchType,SquelchCode,
                      // BusyLockout,Name
    const char* reason;
};

// The rows below may stop early: fields missing at the end count as empty, so "3,446,+" has no
// Offset. An extra or missing comma in a row moves its value into another column and changes the
// message expected.
const char BAD_HEADER[] =
    "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,CrossMode,Mode,Skip,Power,"
    "PriorityScan,PriorityChannel,SquelchType,SquelchCode,BusyLockout,Name";

// Each row the radio cannot hold exactly, and what is said about it.
const BadRow BAD_ROWS[] = {
    {"42,446", "Location 42 is above the 40 memory channels (0 to 39)"},
    {"1000000000000,446", "Location 1000000000000 is above the 40 memory channels (0 to 39)"},
    {"40,446",
     "Location 40 is above the 40 memory channels (0 to 39); it is the CAL channel only with "
     "the Name CAL"},
    {"041,446,,,,,,,,,,,,,,,CAL",
     "Location 041 is above the 40 memory channels (0 to 39); it is the VFO only with the "
     "Name VFO"},
    {"-1,446", "Location \"-1\" is not a channel number (0 to 39, CAL or VFO)"},
    {"x,446", "Location \"x\" is not a channel number (0 to 39, CAL or VFO)"},
    {"1,446", "Location 1 is given twice (first on line 2)"},
    {",446", "no Location"},
    {"3,", "no Frequency"},
    {"3,520", "Frequency 520 MHz is outside the band 400 to 512 MHz"},
    {"3,399.9975", "Frequency 399.9975 MHz is outside the band 400 to 512 MHz"},
    {"3,446.00625",
     "Frequency 446.00625 MHz is not on the channel raster (a multiple of 5 kHz or 12.5 kHz)"},
    {"3,446.0001",
     "Frequency 446.0001 MHz is not on the channel raster (a multiple of 5 kHz or "
     "12.5 kHz)"},
    {"3,446.0125001", "Frequency 446.0125001 MHz is not a whole number of hertz"},
    {"3,446MHz", "Frequency \"446MHz\" is not a frequency in MHz"},
    {"3,446,x", "Duplex \"x\" is not empty, +, -, split or off"},
    {"3,446,+", "Duplex + needs an Offset"},
    {"3,510,+,5",
     "the transmit frequency 515 MHz (Duplex +, Offset 5) is outside the band 400 "
     "to 512 MHz"},
    {"3,446,-,0.0025",
     "the transmit frequency 445.9975 MHz (Duplex -, Offset 0.0025) is not on "
     "the channel raster (a multiple of 5 kHz or 12.5 kHz)"},
    {"3,446,split,145", "Offset 145 MHz is outside the band 400 to 512 MHz"},
    {"3,446,,,Tone,88.6", "rToneFreq \"88.6\" is not one of the 50 CTCSS tones"},
    {"3,446,,,Tone,88.55", "rToneFreq \"88.55\" is not one of the 50 CTCSS tones"},
    {"3,446,,,Cross,88.5,69.4,->Tone", "cToneFreq \"69.4\" is not one of the 50 CTCSS tones"},
    {"3,446,,,Tone", "Tone Tone needs a tone in rToneFreq"},
    {"3,446,,,TSQL,88.5", "Tone TSQL needs a tone in cToneFreq"},
    {"3,446,,,DTCS", "Tone DTCS: the radio has no DCS (DTCS)"},
    {"3,446,,,TSQL-R,,88.5", "Tone TSQL-R: the radio has no reverse tone squelch"},
    {"3,446,,,Cross,88.5,88.5,DTCS->Tone", "CrossMode DTCS->Tone: the radio has no DCS (DTCS)"},
    {"3,446,,,Cross,88.5,88.5,Tone-Tone",
     "CrossMode \"Tone-Tone\" is not Tone->Tone, ->Tone or "
     "Tone->"},
    {"3,446,,,DCS", "Tone \"DCS\" is not empty, Tone, TSQL or Cross"},
    {"3,446,,,,,,,AM", "Mode AM: the radio's channels are FM or NFM"},
    {"3,446,,,,,,,,P",
     "Skip P: the radio's priority channel is in PriorityScan and "
     "PriorityChannel"},
    {"3,446,,,,,,,,X", "Skip \"X\" is not S or empty"},
    {"3,446,,,,,,,,,5mW", "Power \"5mW\" is not Low, Mid, High or a power in watts (5.0W)"},
    {"3,446,,,,,,,,,-1W", "Power \"-1W\" is not Low, Mid, High or a power in watts (5.0W)"},
    {"3,446,,,,,,,,,W", "Power \"W\" is not Low, Mid, High or a power in watts (5.0W)"},
    {"3,446,,,,,,,,,,maybe", "PriorityScan \"maybe\" is not On or Off"},
    {"3,446,,,,,,,,,,,50", "PriorityChannel \"50\" is not a channel (0 to 39, 40 CAL, 41 VFO)"},
    {"3,446,,,,,,,,,,,,Digital", "SquelchType \"Digital\" is not Noise or Code"},
    {"3,446,,,,,,,,,,,,,1000", "SquelchCode \"1000\" is not a code from 000 to 999"},
    {"3,446,x,,,,,,DV",
     "Duplex \"x\" is not empty, +, -, split or off; Mode DV: the radio's "
     "channels are FM or NFM"},
    {"\"3\"x,446", "text after the closing quote of a field"},
    // What a message shows of a field stays on one line and short.
    {"3,446,,,,,,,\"N\nF\x1b]0;M\"", "Mode N\\x0AF\\x1B]0;M: the radio's channels are FM or NFM"},
    {"3,446,,,,,,,,,,,,,12345678901234567890123456789012345678901234567890",
     "SquelchCode \"1234567890123456789012345678901234567890...\" is not a code from 000 to "
     "999"},
};

// Each in a list of its own after a good row: listed with its line, nothing to write; leaving
// the bad rows out, the good one is written and nothing of the bad one.
TEST(ChannelCsv, EachRowTheRadioCannotHoldIsListedWithItsLine) {
    // The only channel expected besides CAL and VFO is the one from the good row, 446.5 MHz at Low
    // power.
    ChannelTable good = uhf_table();
    good[1] = in_use(446'500'000);
    good[1].txpow = 1;
    for (const BadRow& b : BAD_ROWS) {
        std::string text = std::string(BAD_HEADER) + "\n1,446.5,,,,,,,,,Low\n" + b.row + "\n";
        ChannelImport r = radio::import_channels(text, rules_of(Family::uhf));
        SCOPED_TRACE(b.row);
        ASSERT_TRUE(r.has_list);
        // One error per row, even for a row with two faults: the bad Duplex and Mode DV are joined
        // into a single reason with a semicolon.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].line, 3);
        EXPECT_EQ(r.errors[0].reason, b.reason);
        // With false, a single refused row is enough to get no table at all. With true, the
        // refused rows are left out and the rest is returned.
        EXPECT_FALSE(radio::table_to_write(r, false));
        std::optional<ChannelTable> t = radio::table_to_write(r, true);
        ASSERT_TRUE(t);
        expect_same_table(*t, good, text);
    }
}

// A row whose priority channel is not taken is not taken either, and so on down the chain.
TEST(ChannelCsv, PriorityOnARowNotTakenIsNotTaken) {
    const char list[] =
        "Location,Frequency,PriorityScan,PriorityChannel\n"
        "10,520,,\n"
        "3,446,On,10\n"
        "4,446,On,3\n"
        "5,446,Off,3\n"  // a priority channel only kept is no scan of an empty channel
        "6,446,On,5\n"
        "7,446,On,20\n";  // a channel without a row: as stored, as a radio may hold it
    ChannelImport r = radio::import_channels(list, rules_of(Family::uhf));
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_EQ(r.errors[1].line, 3);
    EXPECT_EQ(r.errors[1].reason, "PriorityScan on channel 10, whose row (line 2) is not taken");
    EXPECT_EQ(r.errors[2].line, 4);
    EXPECT_EQ(r.errors[2].reason, "PriorityScan on channel 3, whose row (line 3) is not taken");
    std::optional<ChannelTable> t = radio::table_to_write(r, true);
    ASSERT_TRUE(t);
    // The rows that fell with channel 10 leave their channels empty, as if the list had not named
    // them.
    EXPECT_EQ((*t)[3].delete_, 1);
    EXPECT_EQ((*t)[4].delete_, 1);
    // Channel 5 keeps its reference to channel 3 although that channel is now empty, because its
    // PriorityScan is off.
    EXPECT_EQ((*t)[5].prich, 3);
    EXPECT_EQ((*t)[6].prich, 5);
    EXPECT_EQ((*t)[7].delete_, 0);
    EXPECT_EQ((*t)[7].prisw, 1);
    EXPECT_EQ((*t)[7].prich, 20);
    EXPECT_EQ((*t)[20].delete_, 1);
}

TEST(ChannelCsv, TheBandIsTheOneOfTheFamilyAndTheFactoryData) {
    // One frequency fits VHF and the other UHF, so the same list shows that the limits come from
    // the rules and not from the text.
    const char list[] = "Location,Frequency\n0,145.5\n1,446\n";
    ChannelImport vhf = radio::import_channels(list, rules_of(Family::vhf));
    ASSERT_EQ(vhf.errors.size(), 1u);
    EXPECT_EQ(vhf.errors[0].line, 3);
    EXPECT_EQ(vhf.errors[0].reason, "Frequency 446 MHz is outside the band 130 to 174 MHz");
    // Rules built by hand with just the two limits set, narrower than the VHF band. The 145.5 MHz
    // row still fits, and the message must quote these limits.
    ChannelRules narrow;
    narrow.band_low = 144'000'000;
    narrow.band_high = 146'000'000;
    ChannelImport n = radio::import_channels(list, narrow);
    ASSERT_EQ(n.errors.size(), 1u);
    EXPECT_EQ(n.errors[0].reason, "Frequency 446 MHz is outside the band 144 to 146 MHz");
    EXPECT_EQ(n.channels[radio::CH_CAL].rxfq, 144'000'000);  // rows without a row start there
}

TEST(ChannelCsv, WithoutAHeaderThereIsNothingToWrite) {
    // The first line that is not blank is taken as the header, so a list starting with data is
    // told that it lacks a Location column. Names are compared without regard to case, which makes
    // Location and location the same column given twice.
    const std::pair<const char*, const char*> cases[] = {
        {"", "there is no header line naming the columns"},
        {"\n,,\n", "there is no header line naming the columns"},
        {"0,446.000000\n", "the header has no Location column"},
        {"Location,Name\n0,x\n", "the header has no Frequency column"},
        {"Location;Frequency\n0;446\n",
         "the columns are separated by semicolons, not commas: save it from the spreadsheet as "
         "CSV (comma-separated values, UTF-8)"},
        {"Location,Frequency,location\n", "the column location is named twice in the header"},
    };
    for (const auto& [text, reason] : cases) {
        ChannelImport r = radio::import_channels(text, rules_of(Family::uhf));
        EXPECT_FALSE(r.has_list) << text;
        ASSERT_FALSE(r.errors.empty()) << text;
        EXPECT_EQ(r.errors[0].reason, reason) << text;
        // Asking to leave out bad rows does not help here: without a usable header there is no
        // list, and so no table.
        EXPECT_FALSE(radio::table_to_write(r, true)) << text;
    }
    ChannelImport bare = radio::import_channels("Location,Frequency\r\n", rules_of(Family::uhf));
    EXPECT_TRUE(bare.errors.empty());
    // A header without rows is a valid list. The result must hold a table, and that table is the
    // starting one, with empty memory channels and CAL and VFO at 400 MHz.
    EXPECT_EQ(radio::table_to_write(bare, false), uhf_table());
}

}  // namespace
