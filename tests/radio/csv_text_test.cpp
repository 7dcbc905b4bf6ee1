// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated text both ways: the quoting of what is written, and what is read from
// texts as spreadsheets and other tools write them (line ends, quotes, a byte order mark).
#include "radio/csv_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using radio::csv::parse;
using radio::csv::quote;
using radio::csv::record;
using Fields = std::vector<std::string>;

// A field is wrapped in quotes only if it holds a comma, a quote, a CR or an LF, and each quote
// inside is then doubled. A field that is a single quote is thus written as four: the outer pair
// around the doubled one. Blanks at the ends and an empty field go out bare.
TEST(CsvText, QuotesOnlyWhatMustBeQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"446.012500", "446.012500"},
        {"", ""},
        {" blanks kept ", " blanks kept "},
        {"Tone->Tone", "Tone->Tone"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto& [field, written] : cases) EXPECT_EQ(quote(field), written) << field;
}

TEST(CsvText, ARecordIsItsFieldsJoinedByCommasEndingInCrLf) {
    EXPECT_EQ(record({"0", "", "a,b", "x"}), "0,,\"a,b\",x\r\n");
    // One empty field is written as a bare line end, and parse reads an empty line back as one
    // empty field, so the two agree.
    EXPECT_EQ(record({""}), "\r\n");
}

struct ParseCase {
    const char* name;
    std::string text;
    // The line is the one a record starts on, counted from 1; a quoted field may carry the record
    // over several more.
    std::vector<std::pair<int, Fields>> records;  // line, fields
    // A faulty record is left out of the records and gives its starting line here instead.
    std::vector<int> error_lines;
};

TEST(CsvText, ReadsWhatToolsWrite) {
    const ParseCase cases[] = {
        {"crlf", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}, {}},
        {"lf without a last line end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}, {}},
        {"lone cr", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}, {}},
        {"cr cr lf, converted twice", "a\r\r\nb\r\r\n", {{1, {"a"}}, {2, {"b"}}}, {}},
        {"byte order mark", "\xEF\xBB\xBFLocation,Name\n", {{1, {"Location", "Name"}}}, {}},
        {"empty fields", ",\n,,x\n", {{1, {"", ""}}, {2, {"", "", "x"}}}, {}},
        {"empty line", "a\n\nb\n", {{1, {"a"}}, {2, {""}}, {3, {"b"}}}, {}},
        {"quoted comma and quotes",
         "\"x,y\",\"he said \"\"no\"\"\",\"\"\n",
         {{1, {"x,y", "he said \"no\"", ""}}},
         {}},
        {"line ends inside quotes count",
         "\"two\r\nlines\",b\n\"three\nmore\nlines\"\nc\n",
         {{1, {"two\r\nlines", "b"}}, {3, {"three\nmore\nlines"}}, {6, {"c"}}},
         {}},
        {"a quote inside an unquoted field", "ab\"c,d\n", {{1, {"ab\"c", "d"}}}, {}},
        {"blanks before a quote keep it", " \"a\"\n", {{1, {" \"a\""}}}, {}},
        {"text after a closing quote", "\"a\"b,c\nd\n", {{2, {"d"}}}, {1}},
        {"a quote never closed", "x\n\"open,\nstill\n", {{1, {"x"}}}, {2}},
        {"nothing", "", {}, {}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}, {}},
    };
    for (const ParseCase& c : cases) {
        radio::csv::Text t = parse(c.text);
        std::vector<std::pair<int, Fields>> got;
        for (const auto& r : t.records) got.push_back({r.line, r.fields});
        EXPECT_EQ(got, c.records) << c.name;
        std::vector<int> lines;
        for (const auto& e : t.errors) lines.push_back(e.line);
        EXPECT_EQ(lines, c.error_lines) << c.name;
    }
    EXPECT_EQ(parse("\"a\"b\n").errors.at(0).reason, "text after the closing quote of a field");
    EXPECT_EQ(parse("\"a\n").errors.at(0).reason,
              "a quoted field is not closed before the end of the text");
}

// Comment lines are no records but count as lines; a '#' inside a quoted field or after the
// start of a line is text. Another separator splits the same way.
TEST(CsvText, CommentLinesAndOtherSeparators) {
    radio::csv::Format comments{',', true};
    radio::csv::Text t = parse("# one\r\na,b\n#two, \"three\n\"x\n#y\",z\n #w\n", comments);
    std::vector<std::pair<int, Fields>> got;
    for (const auto& r : t.records) got.push_back({r.line, r.fields});
    const std::vector<std::pair<int, Fields>> want = {
        {2, {"a", "b"}}, {4, {"x\n#y", "z"}}, {6, {" #w"}}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(t.errors.empty());
    EXPECT_EQ(parse("#a,b\n").records.at(0).fields, (Fields{"#a", "b"}))
        << "comments are asked for";
    // With a tab as separator the comma is plain text, and a tab needs quotes to stay inside a
    // field.
    radio::csv::Text tabs = parse("a\tb,c\t\"d\te\"\n", {'\t', true});
    EXPECT_EQ(tabs.records.at(0).fields, (Fields{"a", "b,c", "d\te"}));
}

TEST(CsvText, FilesBecomeUtf8) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would be cut short. In the pair,
    // 3D D8 E1 DC are the little-endian units D83D and DCE1, together U+1F4E1, or F0 9F 93 A1 in
    // UTF-8. Each lone half and the odd last byte become U+FFFD, EF BF BD.
    const std::pair<std::string, std::string> texts[] = {
        {"a,b\n", "a,b\n"},
        {"\xEF\xBB\xBF"
         "a",
         "a"},
        {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},                                   // UTF-8 as it stands
        {"\xFF\xFEZ\0\xFC\0\x3D\xD8\xE1\xDC"s, "Z\xC3\xBC\xF0\x9F\x93\xA1"},  // LE, a pair
        {"\xFE\xFF\0Z\0\xFC"s, "Z\xC3\xBC"},                                  // BE
        {"L\0o\0"s, "Lo"},                                                    // LE, no mark
        {"\0L\0o"s, "Lo"},                                                    // BE, no mark
        {"\xFF\xFE\x3D\xD8,\0\0\xDCx"s,
         "\xEF\xBF\xBD,\xEF\xBF\xBD\xEF\xBF\xBD"},  // lone halves, odd end
    };
    for (const auto& [bytes, utf8] : texts) {
        radio::csv::Decoded d = radio::csv::to_utf8(bytes);
        EXPECT_EQ(d.refusal, "") << testing::PrintToString(bytes);
        EXPECT_EQ(d.text, utf8) << testing::PrintToString(bytes);
    }
    // A UTF-32 byte order mark and the start of a ZIP archive are refused with a reason, and the
    // ZIP bytes give no text.
    EXPECT_NE(radio::csv::to_utf8("\0\0\xFE\xFF"s).refusal, "");
    EXPECT_NE(radio::csv::to_utf8("PK\x03\x04"s).refusal, "");
    EXPECT_EQ(radio::csv::to_utf8("PK\x03\x04"s).text, "");
}

// Whatever the fields hold, what is written reads back as the same fields.
TEST(CsvText, WrittenRecordsReadBackTheSame) {
    // The fixed seed gives the same fields on every run, so a failure can be repeated.
    std::mt19937 rng(18);
    const std::string alphabet = "ab ,\"\r\n\t;x";
    for (int round = 0; round < 500; ++round) {
        std::vector<Fields> records(1 + rng() % 4);
        std::string text;
        for (Fields& r : records) {
            r.resize(1 + rng() % 5);
            for (std::string& f : r)
                for (unsigned n = rng() % 6; n > 0; --n) f += alphabet[rng() % alphabet.size()];
            if (r.size() == 1 && r[0].empty()) r[0] = "x";  // an empty line is a record too
            text += record(r);
        }
        radio::csv::Text t = parse(text);
        // These two checks end the test on failure, which keeps the index below within both lists.
        ASSERT_TRUE(t.errors.empty()) << text;
        ASSERT_EQ(t.records.size(), records.size()) << text;
        for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(t.records[i].fields, records[i]);
    }
}

}  // namespace
