// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a channel list: the header's columns by name, then each row into a channel, every
// value checked against what the radio holds exactly (the band and raster of its frequencies,
// the 50 tones, the ranges of its settings, the one deviation of the whole radio); a row with
// any fault is not taken, and all its faults are said.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "radio/channel_csv.h"
#include "radio/csv_text.h"
#include "radio/data_file.h"
#include "radio/raster.h"
#include "radio/tables.h"

namespace radio {

namespace {

constexpr int64_t HZ_PER_MHZ = 1'000'000;
constexpr int SQUELCH_TYPE_MAX = 7;  // the image's three bits

// Megahertz without the trailing zeros, for messages: "400", "446.0125", "-0.5".
std::string short_mhz(int64_t hz) {
    int64_t a = hz < 0 ? -hz : hz;
    std::string s = std::to_string(a / HZ_PER_MHZ);
    if (int64_t frac = a % HZ_PER_MHZ) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(frac));
        std::string f = digits;
        s += "." + f.substr(0, f.find_last_not_of('0') + 1);
    }
    return hz < 0 ? "-" + s : s;
}

std::string lower(std::string_view s) {
    std::string l(s);
    for (char& c : l)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return l;
}

std::string_view trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool all_digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number in units of 10^-decimals: "446.0125" with 6 decimals is 446012500.
// `exact` is false when digits beyond those places are not all zeros.
struct Decimal {
    bool number = false;
    bool exact = false;
    int64_t value = 0;
};

Decimal decimal(std::string_view s, int decimals) {
    constexpr size_t MAX_WHOLE_DIGITS = 9;  // keeps any value far inside 64 bits
    Decimal d;
    size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? "" : s.substr(point + 1);
    if (whole.empty() && frac.empty()) return d;
    if ((!whole.empty() && !all_digits(whole)) || (!frac.empty() && !all_digits(frac))) return d;
    if (whole.size() > MAX_WHOLE_DIGITS) return d;
    d.number = true;
    d.exact = true;
    for (char c : whole) d.value = d.value * 10 + (c - '0');
    for (int i = 0; i < decimals; ++i)
        d.value = d.value * 10 + (i < static_cast<int>(frac.size()) ? frac[i] - '0' : 0);
    for (size_t i = decimals; i < frac.size(); ++i) d.exact = d.exact && frac[i] == '0';
    return d;
}

// A field as a message shows it: on one line, control characters as \xNN, a long one cut.
std::string shown(std::string_view s) {
    constexpr size_t MAX_SHOWN = 40;
    std::string out;
    for (size_t i = 0; i < s.size() && i < MAX_SHOWN; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > MAX_SHOWN) out += "...";
    return out;
}

std::string quoted(std::string_view s) {
    return "\"" + shown(s) + "\"";
}

// ---------------------------------------------------------------- one row
// The columns of the header, by their names in lower case.
using Columns = std::map<std::string, size_t>;

class RowReader {
public:
    RowReader(const Columns& columns, const csv::Record& record, const ChannelRules& rules)
        : columns_(columns), record_(record), rules_(rules) {}

    // The field of a column, without the blanks around it; "" when the list has no such
    // column or the row ends before it.
    std::string_view field(const char* name) const {
        auto it = columns_.find(lower(name));
        if (it == columns_.end() || it->second >= record_.fields.size()) return {};
        return trimmed(record_.fields[it->second]);
    }

    void fault(std::string reason) {
        if (!reason_.empty()) reason_ += "; ";
        reason_ += reason;
    }
    const std::string& faults() const { return reason_; }

    // A channel number: 0..41, CAL or VFO.
    std::optional<int> channel(const char* name) {
        std::string_view s = field(name);
        std::string l = lower(s);
        if (l == "cal") return CH_CAL;
        if (l == "vfo") return CH_VFO;
        if (all_digits(s) && s.size() <= 3 && std::stoi(std::string(s)) < CH_COUNT)
            return std::stoi(std::string(s));
        fault(std::string(name) + " " + quoted(s) + " is not a channel (0 to 39, 40 CAL, 41 VFO)");
        return std::nullopt;
    }

    // The Location: a memory channel 0..39; 40 and 41 only with the Name CAL and VFO, as the
    // list of another radio may well have a 41st and 42nd channel; also the words CAL, VFO.
    std::optional<int> location() {
        std::string_view s = field("Location");
        std::string l = lower(s);
        if (s.empty()) {
            fault("no Location");
            return std::nullopt;
        }
        if (l == "cal") return CH_CAL;
        if (l == "vfo") return CH_VFO;
        if (!all_digits(s)) {
            fault("Location " + quoted(s) + " is not a channel number (0 to 39, CAL or VFO)");
            return std::nullopt;
        }
        std::string_view digits = s.substr(std::min(s.find_first_not_of('0'), s.size() - 1));
        int n = digits.size() > 3 ? CH_COUNT : std::stoi(std::string(digits));
        if (n < MEMORY_CHANNELS) return n;
        std::string name = lower(field("Name"));
        if ((n == CH_CAL && name == "cal") || (n == CH_VFO && name == "vfo")) return n;
        std::string why = "Location " + shown(s) + " is above the 40 memory channels (0 to 39)";
        if (n == CH_CAL) why += "; it is the CAL channel only with the Name CAL";
        if (n == CH_VFO) why += "; it is the VFO only with the Name VFO";
        fault(why);
        return std::nullopt;
    }

    // A frequency in MHz, exactly a whole number of hertz; no check of band or raster.
    std::optional<int64_t> megahertz(const char* name, std::string_view s) {
        Decimal d = decimal(s, 6);
        if (!d.number) {
            fault(std::string(name) + " " + quoted(s) + " is not a frequency in MHz");
            return std::nullopt;
        }
        if (!d.exact) {
            fault(std::string(name) + " " + shown(s) + " MHz is not a whole number of hertz");
            return std::nullopt;
        }
        return d.value;
    }

    // Why the radio cannot hold a frequency as it is (outside the band, off the channel
    // raster), or nothing when it can.
    std::optional<std::string> not_held(int64_t hz) const {
        if (hz < rules_.band_low || hz > rules_.band_high)
            return "outside the band " + short_mhz(rules_.band_low) + " to " +
                   short_mhz(rules_.band_high) + " MHz";
        if (!on_raster(hz))
            return std::string("not on the channel raster (a multiple of 5 kHz or 12.5 kHz)");
        return std::nullopt;
    }

    // A frequency column that must hold a channel frequency.
    std::optional<int32_t> frequency_column(const char* name) {
        std::string_view s = field(name);
        if (s.empty()) {
            fault(std::string("no ") + name);
            return std::nullopt;
        }
        std::optional<int64_t> hz = megahertz(name, s);
        if (!hz) return std::nullopt;
        if (std::optional<std::string> why = not_held(*hz)) {
            fault(std::string(name) + " " + shown(s) + " MHz is " + *why);
            return std::nullopt;
        }
        return static_cast<int32_t>(*hz);
    }

    enum class ToneUse { kept, needed };
    // A tone column: the index of one of the 50 tones. A tone the channel uses must be one;
    // one it only keeps is 0 when empty or not one of them (other tools write whatever they
    // like there).
    std::optional<uint8_t> tone(const char* name, ToneUse use, const char* mode) {
        std::string_view s = field(name);
        if (s.empty()) {
            if (use == ToneUse::kept) return 0;
            fault(std::string("Tone ") + mode + " needs a tone in " + name);
            return std::nullopt;
        }
        Decimal d = decimal(s, 1);
        if (d.number && d.exact)
            for (int i = 0; i < TONE_CODE_COUNT; ++i)
                if (tone_tenths_hz(i) == d.value) return static_cast<uint8_t>(i);
        if (use == ToneUse::kept) return 0;
        fault(std::string(name) + " " + quoted(s) + " is not one of the 50 CTCSS tones");
        return std::nullopt;
    }

    // On or Off (also Yes/No, Y/N, 1/0, true/false); empty is Off.
    std::optional<uint8_t> flag(const char* name) {
        std::string l = lower(field(name));
        if (l.empty() || l == "off" || l == "no" || l == "n" || l == "0" || l == "false") return 0;
        if (l == "on" || l == "yes" || l == "y" || l == "1" || l == "true") return 1;
        fault(std::string(name) + " " + quoted(field(name)) + " is not On or Off");
        return std::nullopt;
    }

    const ChannelRules& rules() const { return rules_; }

private:
    const Columns& columns_;
    const csv::Record& record_;
    const ChannelRules& rules_;
    std::string reason_;
};

void read_transmit(RowReader& row, std::optional<int32_t> rx, chblock& ch) {
    std::string duplex = lower(row.field("Duplex"));
    std::string_view offset = row.field("Offset");
    if (duplex.empty()) {
        if (rx) ch.txfq = *rx;
    } else if (duplex == "+" || duplex == "-") {
        if (offset.empty()) return row.fault("Duplex " + duplex + " needs an Offset");
        std::optional<int64_t> off = row.megahertz("Offset", offset);
        if (!off || !rx) return;
        int64_t tx = duplex == "+" ? *rx + *off : *rx - *off;
        if (std::optional<std::string> why = row.not_held(tx))
            return row.fault("the transmit frequency " + short_mhz(tx) + " MHz (Duplex " + duplex +
                             ", Offset " + std::string(offset) + ") is " + *why);
        ch.txfq = static_cast<int32_t>(tx);
    } else if (duplex == "split") {
        if (offset.empty()) return row.fault("Duplex split needs the transmit frequency in Offset");
        std::optional<int32_t> t = row.frequency_column("Offset");
        if (t) ch.txfq = *t;
    } else if (duplex == "off") {
        ch.txinh = 1;
        if (row.field("InhibitedTxFrequency").empty()) {
            if (rx) ch.txfq = *rx;
        } else if (std::optional<int32_t> t = row.frequency_column("InhibitedTxFrequency")) {
            ch.txfq = *t;
        }
    } else {
        row.fault("Duplex " + quoted(row.field("Duplex")) + " is not empty, +, -, split or off");
    }
}

void read_tones(RowReader& row, chblock& ch) {
    using Use = RowReader::ToneUse;
    std::string mode = lower(row.field("Tone"));
    std::string cross = lower(row.field("CrossMode"));
    bool encode = false, decode = false;
    if (mode.empty()) {
    } else if (mode == "tone") {
        encode = true;
    } else if (mode == "tsql") {
        // One tone both ways, in cToneFreq; rToneFreq means nothing here.
        std::optional<uint8_t> t = row.tone("cToneFreq", Use::needed, "TSQL");
        if (t) ch.tencfq = ch.tdecfq = *t;
        ch.tenc = ch.tdec = 1;
        return;
    } else if (mode == "cross" && cross.find("dtcs") != std::string::npos) {
        return row.fault("CrossMode " + shown(row.field("CrossMode")) +
                         ": the radio has no DCS (DTCS)");
    } else if (mode == "cross" &&
               (cross == "tone->tone" || cross == "->tone" || cross == "tone->")) {
        encode = cross != "->tone";
        decode = cross != "tone->";
    } else if (mode == "cross") {
        return row.fault("CrossMode " + quoted(row.field("CrossMode")) +
                         " is not Tone->Tone, ->Tone or Tone->");
    } else if (mode == "dtcs" || mode == "dtcs-r") {
        return row.fault("Tone " + std::string(row.field("Tone")) +
                         ": the radio has no DCS (DTCS)");
    } else if (mode == "tsql-r") {
        return row.fault("Tone " + std::string(row.field("Tone")) +
                         ": the radio has no reverse tone squelch");
    } else {
        return row.fault("Tone " + quoted(row.field("Tone")) +
                         " is not empty, Tone, TSQL or Cross");
    }
    std::string shown(row.field("Tone"));
    std::optional<uint8_t> enc =
        row.tone("rToneFreq", encode ? Use::needed : Use::kept, shown.c_str());
    std::optional<uint8_t> dec =
        row.tone("cToneFreq", decode ? Use::needed : Use::kept, shown.c_str());
    ch.tenc = encode;
    ch.tdec = decode;
    if (enc) ch.tencfq = *enc;
    if (dec) ch.tdecfq = *dec;
}

// Watts as those tools write them: "5.0W", "5W", "5", "0.5 W"; in microwatts.
std::optional<int64_t> watts(std::string_view s) {
    constexpr int MICRO = 6;
    if (!s.empty() && (s.back() == 'W' || s.back() == 'w')) s = trimmed(s.substr(0, s.size() - 1));
    Decimal d = decimal(s, MICRO);
    if (!d.number) return std::nullopt;
    return d.value;
}

// The level whose watts are nearest; of two as near, the lower.
uint8_t nearest_level(int64_t microwatts, const PowerWatts& levels) {
    constexpr int64_t MICRO_PER_TENTH = 100'000;
    const std::pair<uint8_t, int> by_watts[] = {
        {TXPOW_LOW, levels.low}, {TXPOW_MID, levels.mid}, {TXPOW_HIGH, levels.high}};
    uint8_t best = TXPOW_LOW;
    int64_t best_distance = INT64_MAX;
    for (const auto& [level, tenths] : by_watts) {
        int64_t distance = std::abs(microwatts - tenths * MICRO_PER_TENTH);
        if (distance < best_distance) best = level, best_distance = distance;
    }
    return best;
}

std::optional<uint8_t> power_word(std::string_view s) {
    std::string l = lower(s);
    if (l == "low") return TXPOW_LOW;
    if (l == "mid") return TXPOW_MID;
    if (l == "high") return TXPOW_HIGH;
    return std::nullopt;
}

// Our own PowerLevel first, exactly; else Power in watts, to the nearest level of the radio's
// rated power, or as a word.
void read_power(RowReader& row, chblock& ch) {
    if (std::string_view level = row.field("PowerLevel"); !level.empty()) {
        if (std::optional<uint8_t> p = power_word(level))
            ch.txpow = *p;
        else if (level.size() == 1 && level[0] >= '0' && level[0] <= '0' + TXPOW_HIGH)
            ch.txpow = static_cast<uint8_t>(level[0] - '0');
        else
            row.fault("PowerLevel " + quoted(level) + " is not Low, Mid, High or 0 to 3");
        return;
    }
    std::string_view power = row.field("Power");
    if (power.empty()) {
        ch.txpow = TXPOW_HIGH;
    } else if (std::optional<uint8_t> p = power_word(power)) {
        ch.txpow = *p;
    } else if (std::optional<int64_t> w = watts(power)) {
        ch.txpow = nearest_level(*w, power_watts(row.rules().rated_power));
    } else {
        row.fault("Power " + quoted(power) + " is not Low, Mid, High or a power in watts (5.0W)");
    }
}

// The deviation a row's Mode asks for: 0 for FM, 1 for NFM; none when it names no mode.
std::optional<uint8_t> read_standard(RowReader& row, chblock& ch) {
    std::string mode = lower(row.field("Mode"));
    std::optional<uint8_t> deviation;
    if (mode == "fm")
        deviation = 0;
    else if (mode == "nfm")
        deviation = 1;
    else if (!mode.empty())
        row.fault("Mode " + shown(row.field("Mode")) + ": the radio's channels are FM or NFM");
    std::string skip = lower(row.field("Skip"));
    if (skip == "s")
        ch.skip = 1;
    else if (skip == "p")
        row.fault("Skip P: the radio's priority channel is in PriorityScan and PriorityChannel");
    else if (!skip.empty())
        row.fault("Skip " + quoted(row.field("Skip")) + " is not S or empty");
    read_power(row, ch);
    return deviation;
}

// The radio's own columns. PTT ID and code squelch are taken also for the first variant,
// which keeps them without showing them.
void read_own(RowReader& row, chblock& ch) {
    if (auto f = row.flag("BusyLockout")) ch.bclo = *f;
    if (auto f = row.flag("BatterySave")) ch.save = *f;
    if (auto f = row.flag("PriorityScan")) ch.prisw = *f;
    if (!row.field("PriorityChannel").empty())
        if (auto c = row.channel("PriorityChannel")) ch.prich = static_cast<uint8_t>(*c);
    if (auto f = row.flag("PttId")) ch.pttid = *f;
    std::string type = lower(row.field("SquelchType"));
    if (type.empty() || type == "noise")
        ch.sqltype = 0;
    else if (type == "code")
        ch.sqltype = 1;
    else if (type.size() == 1 && type[0] >= '0' && type[0] <= '0' + SQUELCH_TYPE_MAX)
        ch.sqltype = static_cast<uint8_t>(type[0] - '0');
    else
        row.fault("SquelchType " + quoted(row.field("SquelchType")) + " is not Noise or Code");
    std::string_view code = row.field("SquelchCode");
    if (all_digits(code) && code.size() <= 3)
        ch.dsqcode = static_cast<int16_t>(std::stoi(std::string(code)));
    else if (!code.empty())
        row.fault("SquelchCode " + quoted(code) + " is not a code from 000 to 999");
}

// A row's channel, or nothing after its faults were noted.
struct RowResult {
    std::optional<int> location;
    chblock channel;
    std::optional<uint8_t> deviation;  // what its Mode asks for
};

RowResult read_row(RowReader& row) {
    RowResult r;
    r.channel = start_up_channel(row.rules().band_low);
    chblock& ch = r.channel;
    r.location = row.location();
    std::optional<int32_t> rx = row.frequency_column("Frequency");
    if (rx) ch.rxfq = *rx;
    read_transmit(row, rx, ch);
    read_tones(row, ch);
    r.deviation = read_standard(row, ch);
    read_own(row, ch);
    return r;
}

bool blank(const csv::Record& r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return trimmed(f).empty(); });
}

// The header's columns, or a reason why it is not one.
std::optional<Columns> header_columns(const csv::Record& header, std::string& reason) {
    Columns columns;
    for (size_t i = 0; i < header.fields.size(); ++i) {
        std::string name = lower(trimmed(header.fields[i]));
        if (name.empty()) continue;
        if (!columns.emplace(name, i).second) {
            reason =
                "the column " + shown(trimmed(header.fields[i])) + " is named twice in the header";
            return std::nullopt;
        }
    }
    for (const char* needed : {"location", "frequency"}) {
        if (columns.count(needed)) continue;
        if (header.fields.size() == 1 && header.fields[0].find(';') != std::string::npos)
            reason = std::string("the columns are separated by semicolons, not commas: ") +
                     csv::SAVE_AS_CSV;
        else
            reason = std::string("the header has no ") +
                     (needed[0] == 'l' ? "Location" : "Frequency") + " column";
        return std::nullopt;
    }
    // A list with one of the two tone columns has the one tone in it, both ways.
    auto r = columns.find("rtonefreq"), c = columns.find("ctonefreq");
    if (r != columns.end() && c == columns.end()) columns.emplace("ctonefreq", r->second);
    if (c != columns.end() && r == columns.end()) columns.emplace("rtonefreq", c->second);
    return columns;
}

// The list's records, and the first that is not blank: the header.
struct Parsed {
    csv::Text text;
    std::vector<csv::Record>::const_iterator header;
};

// Comma separated, or tab separated when the header read with commas names no Location and
// holds tabs, as a spreadsheet saves "Unicode text" or "Text (tab delimited)" (where a column
// name of the user's own may well have a comma).
Parsed parse_list(const std::string& text) {
    Parsed p;
    for (char separator : {',', '\t'}) {
        p.text = csv::parse(text, {separator, true});
        p.header = std::find_if(p.text.records.begin(), p.text.records.end(),
                                [](const csv::Record& r) { return !blank(r); });
        if (separator == '\t' || p.header == p.text.records.end()) break;
        const std::vector<std::string>& names = p.header->fields;
        bool has_location = std::any_of(names.begin(), names.end(), [](const std::string& f) {
            return lower(trimmed(f)) == "location";
        });
        bool has_tab = std::any_of(names.begin(), names.end(), [](const std::string& f) {
            return f.find('\t') != std::string::npos;
        });
        if (has_location || !has_tab) break;
    }
    return p;
}

// A data file of the radio named as the list.
bool is_data_file(std::string_view bytes) {
    return bytes.size() == static_cast<size_t>(DATA_FILE_SIZE) &&
           bytes.substr(0, IDENTITY_SIZE) == IDENTITY;
}

// The channels of a list without rows: the base's, its memory channels emptied (keeping what
// they hold, as the editor empties a channel); or as the editor starts.
ChannelTable table_without_rows(const ChannelRules& rules) {
    if (!rules.base) return empty_channel_table(rules.band_low);
    ChannelTable t = *rules.base;
    for (int i = 0; i < MEMORY_CHANNELS; ++i) t[i].delete_ = 1;
    for (chblock& ch : t) ch.wkch = 0;
    return t;
}

std::string deviation_name(uint8_t deviation) {
    return deviation ? "2.5 kHz (NFM)" : "5.0 kHz (FM)";
}

// Priority scan on a channel whose row was not taken would scan an empty channel where the
// list meant one in use: such a row is not taken either, until no more change. (A channel the
// list has no row for is as stored: the radio may well scan an empty one.)
void refuse_priority_on_rows_not_taken(ChannelImport& result, std::array<bool, CH_COUNT>& taken,
                                       const std::array<int, CH_COUNT>& line_of,
                                       const ChannelTable& without) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < CH_COUNT; ++i) {
            const chblock& ch = result.channels[i];
            if (!taken[i] || !ch.prisw || ch.prich >= MEMORY_CHANNELS || taken[ch.prich] ||
                line_of[ch.prich] == 0)
                continue;
            result.errors.push_back(
                {line_of[i], "PriorityScan on channel " + std::to_string(ch.prich) +
                                 ", whose row (line " + std::to_string(line_of[ch.prich]) +
                                 ") is not taken"});
            result.channels[i] = without[i];
            taken[i] = false;
            changed = true;
        }
    }
}

}  // namespace

ChannelImport import_channels(std::string_view bytes, const ChannelRules& rules) {
    ChannelImport result;
    const ChannelTable without = table_without_rows(rules);  // a channel without a row
    result.channels = without;
    result.deviation = rules.deviation.value_or(0);
    if (is_data_file(bytes)) {
        result.errors.push_back(
            {0, "the file is a channel data file of the radio, not a CSV list"});
        return result;
    }
    csv::Decoded decoded = csv::to_utf8(bytes);
    if (!decoded.refusal.empty()) {
        result.errors.push_back({0, decoded.refusal});
        return result;
    }
    Parsed parsed = parse_list(decoded.text);
    for (const csv::SyntaxError& e : parsed.text.errors)
        result.errors.push_back({e.line, e.reason});

    auto first = parsed.header;
    const auto end = parsed.text.records.cend();
    std::optional<Columns> columns;
    std::string reason = "there is no header line naming the columns";
    if (first != end) columns = header_columns(*first, reason);
    if (!columns) {
        result.errors.insert(result.errors.begin(), {first != end ? first->line : 1, reason});
        return result;
    }
    result.has_list = true;

    std::array<int, CH_COUNT> line_of{};  // the line that named each channel; 0 for none
    std::array<bool, CH_COUNT> taken{};
    std::optional<uint8_t> deviation = rules.deviation;
    int deviation_line = 0;  // the row that set it; 0: the base file
    for (auto it = first + 1; it != end; ++it) {
        if (blank(*it)) continue;
        RowReader row(*columns, *it, rules);
        RowResult r = read_row(row);
        if (r.location && line_of[*r.location] != 0)
            row.fault("Location " + std::to_string(*r.location) +
                      " is given twice (first on line " + std::to_string(line_of[*r.location]) +
                      ")");
        if (r.location && line_of[*r.location] == 0) line_of[*r.location] = it->line;
        if (r.deviation && !deviation && row.faults().empty()) {
            deviation = r.deviation;
            deviation_line = it->line;
        } else if (r.deviation && deviation && *r.deviation != *deviation) {
            row.fault("Mode " + shown(row.field("Mode")) +
                      ": the deviation is one setting for the whole radio, " +
                      deviation_name(*deviation) +
                      (deviation_line ? " as on line " + std::to_string(deviation_line)
                                      : std::string(" in the base file")));
        }
        if (!row.faults().empty()) {
            result.errors.push_back({it->line, row.faults()});
            continue;
        }
        result.channels[*r.location] = r.channel;
        taken[*r.location] = true;
    }
    result.deviation = deviation.value_or(0);

    refuse_priority_on_rows_not_taken(result, taken, line_of, without);
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const RowError& a, const RowError& b) { return a.line < b.line; });
    return result;
}

std::optional<ChannelTable> table_to_write(const ChannelImport& import, bool skip_bad) {
    if (!import.has_list || (!import.errors.empty() && !skip_bad)) return std::nullopt;
    return import.channels;
}

}  // namespace radio