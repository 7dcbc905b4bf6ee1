// SPDX-License-Identifier: GPL-3.0-or-later
// Our channel lists and the common open radio programming tool: what we export loads in its
// current generic CSV reader without an error and means there what the radio holds, and a list
// as its current versions save one is read row by row.
//
// The tool's rules here are those its documentation gives for the generic CSV: Power in watts
// ("5.0W", "50W"; neither empty nor a word), Duplex "", +, -, split or off (split: Offset is
// the transmit frequency), the tone modes ("" none; Tone: rToneFreq sent; TSQL: cToneFreq both
// ways; Cross by CrossMode, the sent tone before the arrow, the received after it), the 50
// standard CTCSS tones, the standard DCS codes and polarities, its modes, tuning steps and
// skip values, and lines beginning with # as comments. Columns it does not know it ignores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "radio/channel_csv.h"
#include "radio/codec.h"
#include "radio/csv_text.h"
#include "radio/tables.h"
#include "support/random_channels.h"

namespace {

using radio::ChannelTable;
using radio::chblock;
using radio::Family;
using radio::RadioData;

// ---------------------------------------------------------------- the tool's rules
const char* const STANDARD_COLUMNS[] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
const std::set<std::string> DUPLEXES = {"", "+", "-", "split", "off"};
const std::set<std::string> TONE_MODES = {"", "Tone", "TSQL", "DTCS", "DTCS-R", "TSQL-R", "Cross"};
const std::set<std::string> CROSS_MODES = {"Tone->Tone", "Tone->DTCS", "DTCS->Tone", "->Tone",
                                           "->DTCS",     "DTCS->",     "DTCS->DTCS", "Tone->"};
const std::set<std::string> MODES = {"WFM",  "FM",    "NFM", "AM",   "NAM", "DV",   "USB", "LSB",
                                     "CW",   "RTTY",  "DIG", "PKT",  "NCW", "NCWR", "CWR", "P25",
                                     "Auto", "RTTYR", "FSK", "FSKR", "DMR", "DN"};
const std::set<std::string> SKIPS = {"", "S", "P"};
const std::set<std::string> POLARITIES = {"NN", "NR", "RN", "RR"};
const double TUNING_STEPS[] = {5.0,  6.25,  10.0,  12.5,  15.0, 20.0, 25.0, 30.0,
                               50.0, 100.0, 125.0, 200.0, 9.0,  1.0,  2.5};
const char STANDARD_TONES[] =
    "67.0 69.3 71.9 74.4 77.0 79.7 82.5 85.4 88.5 91.5 94.8 97.4 100.0 103.5 107.2 110.9 "
    "114.8 118.8 123.0 127.3 131.8 136.5 141.3 146.2 151.4 156.7 159.8 162.2 165.5 167.9 171.3 "
    "173.8 177.3 179.9 183.5 186.2 189.9 192.8 196.6 199.5 203.5 206.5 210.7 218.1 225.7 229.1 "
    "233.6 241.8 250.3 254.1";
const char DCS_CODES[] =
    "023 025 026 031 032 036 043 047 051 053 054 065 071 072 073 074 114 115 116 122 125 131 "
    "132 134 143 145 152 155 156 162 165 172 174 205 212 223 225 226 243 244 245 246 251 252 "
    "255 261 263 265 266 271 274 306 311 315 325 331 332 343 346 351 356 364 365 371 411 412 "
    "413 423 431 432 445 446 452 454 455 462 464 465 466 503 506 516 523 526 532 546 565 606 "
    "612 624 627 631 632 654 662 664 703 712 723 731 732 734 743 754";

std::set<std::string> words(const char* list) {
    std::istringstream in(list);
    std::set<std::string> s;
    for (std::string w; in >> w;) s.insert(w);
    return s;
}

// A plain decimal number ("446.012500", "5", "0.5"), as the tool's reader takes one.
std::optional<double> number(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}

std::optional<double> tone_of(const std::string& s) {
    static const std::set<std::string> tones = words(STANDARD_TONES);
    if (!tones.count(s)) return std::nullopt;
    return number(s);
}

// A memory as the tool reads a row.
struct Memory {
    int location = 0;
    int64_t rx_hz = 0;
    std::optional<int64_t> tx_hz;  // none: transmission off
    std::optional<double> tx_tone, rx_tone;
    bool skip = false;
    double watts = 0;
    std::string mode;
};

int64_t hz(double mhz) {
    return std::llround(mhz * 1e6);
}

// The memories of a list as the tool reads it; every value it would not take is a fault.
std::vector<Memory> tool_reads(const std::string& text, std::vector<std::string>& faults) {
    radio::csv::Text t = radio::csv::parse(text, {',', true});
    for (const auto& e : t.errors) faults.push_back("line " + std::to_string(e.line) + ": syntax");
    std::vector<Memory> out;
    if (t.records.empty()) {
        faults.push_back("no header");
        return out;
    }
    const std::vector<std::string>& header = t.records[0].fields;
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < header.size(); ++i) at[header[i]] = i;
    for (const char* c : STANDARD_COLUMNS)
        if (!at.count(c)) faults.push_back(std::string("no column ") + c);
    if (!faults.empty()) return out;
    std::set<int> locations;
    for (size_t r = 1; r < t.records.size(); ++r) {
        const std::vector<std::string>& f = t.records[r].fields;
        auto fault = [&](const std::string& what) {
            faults.push_back("line " + std::to_string(t.records[r].line) + ": " + what);
        };
        if (f.size() != header.size()) {
            fault("the row has not as many fields as the header");
            continue;
        }
        auto v = [&](const char* column) { return f[at[column]]; };
        Memory m;
        if (v("Location").empty() ||
            v("Location").find_first_not_of("0123456789") != std::string::npos)
            fault("Location " + v("Location"));
        else if (!locations.insert(m.location = std::stoi(v("Location"))).second)
            fault("Location twice");
        std::optional<double> rx = number(v("Frequency")), offset = number(v("Offset"));
        if (!rx || *rx <= 0) fault("Frequency " + v("Frequency"));
        if (!offset) fault("Offset " + v("Offset"));
        if (!DUPLEXES.count(v("Duplex"))) fault("Duplex " + v("Duplex"));
        if (rx && offset) {
            m.rx_hz = hz(*rx);
            const std::string& d = v("Duplex");
            if (d == "") m.tx_hz = m.rx_hz;
            if (d == "+") m.tx_hz = m.rx_hz + hz(*offset);
            if (d == "-") m.tx_hz = m.rx_hz - hz(*offset);
            if (d == "split") m.tx_hz = hz(*offset);
        }
        std::optional<double> rtone = tone_of(v("rToneFreq")), ctone = tone_of(v("cToneFreq"));
        if (!rtone) fault("rToneFreq " + v("rToneFreq"));
        if (!ctone) fault("cToneFreq " + v("cToneFreq"));
        static const std::set<std::string> dcs = words(DCS_CODES);
        if (!dcs.count(v("DtcsCode"))) fault("DtcsCode " + v("DtcsCode"));
        if (!dcs.count(v("RxDtcsCode"))) fault("RxDtcsCode " + v("RxDtcsCode"));
        if (!POLARITIES.count(v("DtcsPolarity"))) fault("DtcsPolarity " + v("DtcsPolarity"));
        if (!TONE_MODES.count(v("Tone"))) fault("Tone " + v("Tone"));
        if (!CROSS_MODES.count(v("CrossMode"))) fault("CrossMode " + v("CrossMode"));
        const std::string &mode = v("Tone"), &cross = v("CrossMode");
        if (mode == "Tone") m.tx_tone = rtone;
        if (mode == "TSQL") m.tx_tone = m.rx_tone = ctone;
        if (mode == "Cross" && cross.rfind("Tone->", 0) == 0) m.tx_tone = rtone;
        if (mode == "Cross" && cross.size() >= 6 && cross.substr(cross.size() - 6) == "->Tone")
            m.rx_tone = ctone;
        if (mode == "DTCS" || mode == "DTCS-R" || mode == "TSQL-R" ||
            (mode == "Cross" && cross.find("DTCS") != std::string::npos))
            fault("a DCS or reverse tone mode: " + mode + " " + cross);
        if (!MODES.count(v("Mode"))) fault("Mode " + v("Mode"));
        m.mode = v("Mode");
        std::optional<double> step = number(v("TStep"));
        if (!step || std::none_of(std::begin(TUNING_STEPS), std::end(TUNING_STEPS),
                                  [&](double s) { return std::abs(s - *step) < 1e-9; }))
            fault("TStep " + v("TStep"));
        if (!SKIPS.count(v("Skip"))) fault("Skip " + v("Skip"));
        m.skip = v("Skip") == "S";
        std::string power = v("Power");
        std::optional<double> w;
        if (!power.empty() && power.back() == 'W') w = number(power.substr(0, power.size() - 1));
        if (!w || *w <= 0) fault("Power " + power);
        m.watts = w.value_or(0);
        out.push_back(m);
    }
    return out;
}

// ---------------------------------------------------------------- our exports in the tool
// Every channel in use comes out as the memory it is: frequencies, transmit off, the tones
// the channel sends and receives, skip, the watts of its level, narrow or wide FM.
TEST(ChannelCsvInTheTool, ExportsOfRandomDataFilesLoadWithoutAnError) {
    std::mt19937 rng(340741);
    const std::pair<Family, bool> models[] = {
        {Family::uhf, false}, {Family::uhf, true}, {Family::vhf, false}, {Family::vhf, true}};
    for (const auto& [family, first] : models)
        for (int round = 0; round < 60; ++round) {
            RadioData d = radio::decode(
                radio::encode(test_channels::random_radio(rng, family, first), family), family);
            std::string text = radio::export_channels(d.channels, radio::list_radio(d));
            SCOPED_TRACE(testing::Message() << (family == Family::uhf ? "UHF" : "VHF")
                                            << (first ? " first" : "") << " round " << round);
            std::vector<std::string> faults;
            std::vector<Memory> memories = tool_reads(text, faults);
            for (const std::string& f : faults) ADD_FAILURE() << f << "\n" << text;
            if (!faults.empty()) return;
            radio::PowerWatts watts = radio::power_watts(d.factory.RTXPOW);
            size_t m = 0;
            for (int i = 0; i < radio::CH_COUNT; ++i) {
                const chblock& ch = d.channels[i];
                if (ch.delete_) continue;
                ASSERT_LT(m, memories.size());
                const Memory& got = memories[m++];
                auto tone = [](uint8_t on, uint8_t index) {
                    return on ? std::optional<double>(radio::tone_tenths_hz(index) / 10.0)
                              : std::nullopt;
                };
                EXPECT_EQ(got.location, i);
                EXPECT_EQ(got.rx_hz, ch.rxfq) << i;
                EXPECT_EQ(got.tx_hz, ch.txinh ? std::nullopt : std::optional<int64_t>(ch.txfq))
                    << i;
                EXPECT_EQ(got.tx_tone, tone(ch.tenc, ch.tencfq)) << i;
                EXPECT_EQ(got.rx_tone, tone(ch.tdec, ch.tdecfq)) << i;
                EXPECT_EQ(got.skip, ch.skip == 1) << i;
                int tenths = ch.txpow == 3 ? watts.high : ch.txpow == 2 ? watts.mid : watts.low;
                EXPECT_DOUBLE_EQ(got.watts, tenths / 10.0) << i;
                EXPECT_EQ(got.mode, d.alignment.DEVISL ? "NFM" : "FM") << i;
            }
            EXPECT_EQ(m, memories.size());
        }
}

// What the tool refuses: the words and the empty Power of our earlier lists, a mode, a tone
// and a duplex it has not.
TEST(ChannelCsvInTheTool, TheRulesRefuseWhatTheToolRefuses) {
    std::string header;
    for (const char* c : STANDARD_COLUMNS) header += std::string(header.empty() ? "" : ",") + c;
    const std::pair<const char*, const char*> rows[] = {
        {"0,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
         "line 2: Power High"},
        {"0,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,,,,,",
         "line 2: Power "},
        {"0,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FN,5.00,,5.0W,,,,,",
         "line 2: Mode FN"},
        {"0,,446.000000,,0.000000,,88.6,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "line 2: rToneFreq 88.6"},
        {"0,,446.000000,x,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,",
         "line 2: Duplex x"},
        {"0,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,7.00,,5.0W,,,,,",
         "line 2: TStep 7.00"},
    };
    for (const auto& [row, fault] : rows) {
        std::vector<std::string> faults;
        tool_reads(header + "\r\n" + row + "\r\n", faults);
        EXPECT_EQ(faults, std::vector<std::string>{fault}) << row;
    }
}

// ---------------------------------------------------------------- the tool's lists in ours
// As its current versions save a list: comment lines, watts, names, TSQL, DCS, split, skip.
const char TOOL_LIST[] =
    "# Stock list: UHF repeaters and simplex channels\r\n"
    "# Location,Name,Frequency (a comment, not the header)\r\n"
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "0,SIMPLEX,446.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
    "1,RPT-,439.125000,-,7.600000,Tone,123.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
    "2,RPT TSQL,438.650000,-,7.600000,TSQL,88.5,151.4,023,NN,023,Tone->Tone,FM,12.50,S,2.5W,,"
    ",,,\r\n"
    "# DCS repeaters\r\n"
    "3,RPT DCS,439.000000,-,7.600000,DTCS,88.5,88.5,065,NN,065,Tone->Tone,FM,12.50,,5.0W,,,,,"
    "\r\n"
    "4,SPLIT,431.000000,split,441.000000,Cross,67.0,254.1,023,NN,023,Tone->Tone,FM,12.50,,"
    "1.0W,,,,,\r\n"
    "5,LISTEN,433.500000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,0.5W,\"a, "
    "comment\",,,,\r\n"
    "6,PMR 1,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,0.5W,,,,,\r\n"
    "7,RX TONE,434.000000,,0.000000,Cross,71.0,136.5,023,NN,023,->Tone,FM,12.50,S,3.75W,,,,,"
    "\r\n"
    "8,AIRBAND,125.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n";

// The rows the radio holds, field by field; the others listed with their line and reason.
TEST(ChannelCsvInTheTool, ItsListsAreTakenRowByRow) {
    RadioData start = radio::initial_data(Family::uhf);
    radio::ChannelImport r = radio::import_channels(TOOL_LIST, radio::channel_rules(start, false));
    ASSERT_TRUE(r.has_list);
    std::vector<std::pair<int, std::string>> errors;
    for (const auto& e : r.errors) errors.push_back({e.line, e.reason});
    const std::vector<std::pair<int, std::string>> want_errors = {
        {8, "Tone DTCS: the radio has no DCS (DTCS)"},
        {11,
         "Frequency 446.006250 MHz is not on the channel raster (a multiple of 5 kHz or 12.5 kHz); "
         "Mode NFM: the deviation is one setting for the whole radio, 5.0 kHz (FM) as on line 4"},
        {13,
         "Frequency 125.000000 MHz is outside the band 400 to 512 MHz; Mode AM: the radio's "
         "channels "
         "are FM or NFM"},
    };
    EXPECT_EQ(errors, want_errors);
    EXPECT_EQ(r.deviation, 0);

    ChannelTable want = radio::empty_channel_table(start.factory.FQ3RANL);
    auto channel = [&](int i, int32_t rx, int32_t tx) -> chblock& {
        chblock& ch = want[i];
        ch.delete_ = 0;
        ch.rxfq = rx;
        ch.txfq = tx;
        ch.tencfq = ch.tdecfq = 8;  // 88.5: the tones it writes where none is used are kept
        return ch;
    };
    channel(0, 446'500'000, 446'500'000);
    chblock& minus = channel(1, 439'125'000, 431'525'000);
    minus.tenc = 1;
    minus.tencfq = 18;  // 123.0
    chblock& tsql = channel(2, 438'650'000, 431'050'000);
    tsql.tenc = tsql.tdec = 1;
    tsql.tencfq = tsql.tdecfq = 24;  // 151.4 both ways
    tsql.skip = 1;
    tsql.txpow = 2;
    chblock& split = channel(4, 431'000'000, 441'000'000);
    split.tenc = split.tdec = 1;
    split.tencfq = 0;
    split.tdecfq = 49;
    split.txpow = 1;
    chblock& listen = channel(5, 433'500'000, 433'500'000);
    listen.txinh = 1;
    listen.txpow = 1;
    chblock& rx_tone = channel(7, 434'000'000, 434'000'000);
    rx_tone.tdec = 1;
    rx_tone.tdecfq = 21;  // 136.5
    rx_tone.tencfq = 0;   // 71.0, which it sends not, is no tone of the radio: ignored
    rx_tone.skip = 1;
    rx_tone.txpow = 2;  // 3.75 W: as near 2.5 W as 5.0 W, the lower
    std::optional<ChannelTable> t = radio::table_to_write(r, true);
    ASSERT_TRUE(t);
    for (int i = 0; i < radio::CH_COUNT; ++i) EXPECT_TRUE((*t)[i] == want[i]) << "channel " << i;
}

// A list of more than 40 channels: its 41st and 42nd are no CAL and VFO.
TEST(ChannelCsvInTheTool, ItsLocations40And41OfOtherNamesAreRefused) {
    std::string list = std::string(TOOL_LIST) +
                       "40,RPT 41,440.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                       "12.50,,5.0W,,,,,\r\n"
                       "41,,440.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,"
                       "5.0W,,,,,\r\n";
    radio::ChannelImport r =
        radio::import_channels(list, radio::channel_rules(radio::initial_data(Family::uhf), false));
    ASSERT_EQ(r.errors.size(), 5u);
    EXPECT_EQ(r.errors[3].line, 14);
    EXPECT_EQ(r.errors[3].reason,
              "Location 40 is above the 40 memory channels (0 to 39); it is the CAL channel only "
              "with the Name CAL");
    EXPECT_EQ(r.errors[4].line, 15);
    EXPECT_EQ(r.errors[4].reason,
              "Location 41 is above the 40 memory channels (0 to 39); it is the VFO only with the "
              "Name VFO");
    ChannelTable fresh = radio::empty_channel_table(radio::UHF_BANDS.fq3_low);
    EXPECT_TRUE(r.channels[radio::CH_CAL] == fresh[radio::CH_CAL]);
    EXPECT_TRUE(r.channels[radio::CH_VFO] == fresh[radio::CH_VFO]);

    // Named as our export names them, in any case, they are CAL and the VFO.
    radio::ChannelImport named =
        radio::import_channels("Location,Name,Frequency\n40,cal,433\n41, Vfo ,434\n",
                               radio::channel_rules(radio::initial_data(Family::uhf), false));
    EXPECT_TRUE(named.errors.empty());
    EXPECT_EQ(named.channels[radio::CH_CAL].rxfq, 433'000'000);
    EXPECT_EQ(named.channels[radio::CH_VFO].rxfq, 434'000'000);
}

}  // namespace
