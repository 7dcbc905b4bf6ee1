// SPDX-License-Identifier: GPL-3.0-or-later
// The help files that ship with the editors: every topic the screens ask for is there, the
// table of contents leads to existing topics, and the text fits the help window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "common/common.h"
#include "common/data_rows.h"
#include "edit.h"
#include "filesel/filesel.h"
#include "helpsys/helpfile.h"
#include "trans/transfer_dialog.h"

namespace {

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every help topic the screens ask for: those their own tables name (the channel columns, the
// digit fields, the lists, the transfer dialogs), and those the sources hand to the help
// window or to a field editor written out in the call.
std::set<std::string> topics_the_screens_use() {
    std::set<std::string> topics(std::begin(HELP_WORD), std::end(HELP_WORD));
    for (const DigitField* f : {&FREQ_FIELD, &TONE_FIELD, &SQL_CODE_FIELD, &RATED_POWER_FIELD})
        if (f->help) topics.insert(f->help);
    topics.insert(numeric_digits(1).help);
    for (const ScrollList* l : {&FILE_LIST, &PRIORITY_LIST, &HELP_INDEX_LIST, &DIALER_LIST})
        if (l->help) topics.insert(l->help);
    for (const TransferKind* t : {&WRITE_TRANSFER, &READ_TRANSFER}) topics.insert(t->help_key);

    const std::regex call(R"((dsp_help|edit_freqin|edit_ctcss|edit_dir_name)\(\s*"([^"]*)\")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(QTEDIT_SOURCE_DIR) + "/editor")) {
        if (entry.path().extension() != ".cpp") continue;
        std::string text = read_all(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
            topics.insert((*m)[2]);
    }
    return topics;
}

TEST(HelpTopics, TheScreensTablesAndCallsAreRead) {
    const std::set<std::string> topics = topics_the_screens_use();
    for (const char* t : {"edit_rxfreq", "edit_sqltype", "edit_factory", "select_files",
                          "edit_prich", "edit_dialer", "write_ch_data", "edit_option", "make_dir"})
        EXPECT_EQ(topics.count(t), 1u) << t;
}

class HelpFiles : public ::testing::TestWithParam<const FamilyProfile*> {
protected:
    void SetUp() override {
        set_profile(*GetParam());
        path_ = std::string(QTEDIT_SOURCE_DIR) + "/help/" + GetParam()->help_file;
        bytes_ = read_all(path_);
        ASSERT_FALSE(bytes_.empty()) << path_;
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        HELP_TABLES = {};
        build_help_tables(f);
        std::fclose(f);
    }
    void TearDown() override { HELP_TABLES = {}; }

    // The lines without their CR LF.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        size_t start = 0, end;
        while ((end = bytes_.find("\r\n", start)) != std::string::npos) {
            v.push_back(bytes_.substr(start, end - start));
            start = end + 2;
        }
        return v;
    }
    std::string path_, bytes_;
};

TEST_P(HelpFiles, LinesEndInCrLfAndFitTheWindow) {
    ASSERT_GE(bytes_.size(), 2u);
    EXPECT_EQ(bytes_.substr(bytes_.size() - 2), "\r\n");
    for (size_t i = 0; i < bytes_.size(); ++i) {
        unsigned char c = bytes_[i];
        bool line_end = (c == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') ||
                        (c == '\n' && i > 0 && bytes_[i - 1] == '\r');
        ASSERT_TRUE(line_end || (c >= 0x20 && c < 0x7F)) << "byte " << i << " is " << int(c);
    }
    int n = 0;
    for (const std::string& l : lines()) {
        ++n;
        if (!l.empty() && (l[0] == '!' || l[0] == '/')) continue;
        if (!l.empty() && l[0] == '%') {
            EXPECT_LE(l.size() - l.find('%', 1) - 1, 62u) << "line " << n << ": " << l;
            continue;
        }
        EXPECT_LE(l.size(), 62u) << "line " << n << ": " << l;
    }
}

TEST_P(HelpFiles, NothingIsDroppedFromTheTables) {
    int topics = 0, entries = 0;
    for (const std::string& l : lines()) {
        topics += !l.empty() && l[0] == '!';
        entries += !l.empty() && l[0] == '%';
    }
    EXPECT_LE(topics, HELP_ENTRIES);
    EXPECT_LE(entries, HELP_ENTRIES);
    EXPECT_EQ(int(HELPINX.size()), topics);
    EXPECT_EQ(int(HELPSEL.size()), entries);
}

TEST_P(HelpFiles, EveryTopicTheEditorAsksForIsThere) {
    static const std::set<std::string> topics = topics_the_screens_use();
    for (const std::string& key : topics) EXPECT_NE(find_help_topic(key.c_str()), nullptr) << key;
    std::set<std::string> seen;
    for (const HELPBUFF& t : HELPINX) EXPECT_TRUE(seen.insert(t.key).second) << "twice: " << t.key;
}

TEST_P(HelpFiles, TheContentsLeadToEveryTopic) {
    ASSERT_FALSE(HELPSEL.empty());
    ASSERT_TRUE(HELPSEL[0].key.has_value());  // else F1 in a topic closes the window
    std::set<std::string> listed;
    for (const HELPTTL& e : HELPSEL) {
        if (!e.key) continue;
        EXPECT_NE(find_help_topic(e.key->c_str()), nullptr) << "no topic " << *e.key;
        EXPECT_FALSE(e.msg.empty()) << *e.key;
        listed.insert(*e.key);
    }
    for (const HELPBUFF& t : HELPINX) EXPECT_EQ(listed.count(t.key), 1u) << "not listed: " << t.key;
}

TEST_P(HelpFiles, EachTitleIsUnderlinedToItsLength) {
    std::vector<std::string> v = lines();
    int titles = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i].empty() || v[i].find_first_not_of('=') != std::string::npos) continue;
        ++titles;
        EXPECT_EQ(v[i].size(), v[i - 1].size()) << "line " << i + 1 << " under: " << v[i - 1];
    }
    EXPECT_GT(titles, 0);
}

TEST_P(HelpFiles, TheTextIsThatOfItsFamily) {
    const FamilyProfile& p = *GetParam();
    char range[40];
    std::snprintf(range, sizeof range, "%03d.%04d - %03d.%04d", p.fq3_low / 1000000,
                  p.fq3_low % 1000000 / 100, p.fq3_high / 1000000, p.fq3_high % 1000000 / 100);
    EXPECT_NE(bytes_.find(range), std::string::npos) << range;
    EXPECT_NE(bytes_.find(p.first_variant), std::string::npos);
    EXPECT_NE(bytes_.find(p.second_variant), std::string::npos);
    const FamilyProfile& other = &p == &UHF_PROFILE ? VHF_PROFILE : UHF_PROFILE;
    EXPECT_EQ(bytes_.find(other.first_variant), std::string::npos);
    EXPECT_EQ(bytes_.find(other.second_variant), std::string::npos);
    EXPECT_EQ(bytes_.find("Reset Freq.") != std::string::npos, p.has_reset_freq);
}

// Blanks runs as one blank.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Every string literal of the editor's and the console's sources, literals that follow one
// another joined as the compiler joins them, blank runs squeezed.
std::string program_texts() {
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::string all;
    for (const char* dir : {"/radio", "/editor", "/platform"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(QTEDIT_SOURCE_DIR) + dir)) {
            std::string ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string text = read_all(entry.path());
            size_t last_end = std::string::npos;
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                size_t from = m->position(), to = from + m->length();
                bool joined = last_end != std::string::npos &&
                              text.find_first_not_of(" \t\r\n", last_end) == from;
                if (!joined) all += '\n';
                all += (*m)[1];
                last_end = to;
            }
        }
    }
    return squeezed(all);
}

// What the help quotes between double quotes is the program's own text (a message, a label,
// a value as shown) or the title of one of its topics: a help that quotes a message wrongly
// sends the technician looking for something the screen never shows. A quote ending in
// " ..." stands for the message's beginning; single characters (keys, wild cards) are not
// checked, nor the example of a system error.
TEST_P(HelpFiles, QuotedTextsAreTheProgramsOwn) {
    static const std::string texts = program_texts();
    std::string shown;  // the text lines joined as one, so that a quote may span lines
    for (const std::string& l : lines())
        if (l.empty() || (l[0] != '!' && l[0] != '%' && l[0] != '/')) shown += l + ' ';
    const std::regex quote("\"([^\"]*)\"");
    int checked = 0;
    for (std::sregex_iterator m(shown.begin(), shown.end(), quote), end; m != end; ++m) {
        std::string q = squeezed((*m)[1]);
        if (q.size() >= 4 && q.compare(q.size() - 4, 4, " ...") == 0) q.resize(q.size() - 4);
        if (q.size() < 2 || q == "/dev/ttyUSB0: Permission denied" || q == "uucp") continue;
        bool title = false;
        for (const HELPTTL& e : HELPSEL) title = title || e.msg.compare(0, q.size(), q) == 0;
        EXPECT_TRUE(title || texts.find(q) != std::string::npos) << "\"" << q << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, HelpFiles, ::testing::Values(&UHF_PROFILE, &VHF_PROFILE),
                         [](const auto& info) { return std::string(info.param->family_name); });

}  // namespace
