// SPDX-License-Identifier: GPL-3.0-or-later
// Long names shortened for their place on the screen, and look-alike names told apart.
#include "ibmpcsys/shown_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::string ALPHA = "customer_site_alpha_2024_AAAA_revision_b_final.741";
const std::string BRAVO = "customer_site_alpha_2024_BBBB_revision_b_final.741";

TEST(ShownNames, CutShowingKeepsThePartTheStartAndTheEnd) {
    const struct {
        std::string name;
        size_t width;
        NamePart part;
        std::string shown;
    } cases[] = {
        {"short.741", 20, {0, 5}, "short.741"},   // fits: whole
        {ALPHA, 20, {}, "customer_~_final.741"},  // no part known: the middle cut
        {ALPHA, 20, {25, 29}, "custome~AAAA~nal.741"},
        {ALPHA, 39, {25, 29}, "customer_site_al~AAAA~ision_b_final.741"},
        {ALPHA, 25, {25, 29}, "customer_~AAAA~_final.741"},
        {ALPHA, 12, {25, 29}, "cus~AAA~.741"},
        // a part too long for the field: its start, where the names first differ
        {ALPHA, 20, {25, 46}, "cus~AAAA_revisi~.741"},
        // a part at the start or at the end: nothing left out on that side
        {"AAAA_the_same_long_ending_of_names.741", 20, {0, 4}, "AAAA~ng_of_names.741"},
        {"the_same_long_beginning_of_names_AAAA", 20, {33, 37}, "the_same_long_b~AAAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cut_showing(c.name, c.width, c.part), c.shown) << c.name << " " << c.width;
        EXPECT_LE(cut_showing(c.name, c.width, c.part).size(), c.width);
    }
}

TEST(ShownNames, LookAlikesAreToldApart) {
    auto apart = [](std::vector<std::string> names, size_t width) {
        std::vector<std::string_view> v(names.begin(), names.end());
        std::vector<std::string> forms = told_apart(v, width);
        std::set<std::string> distinct(forms.begin(), forms.end());
        EXPECT_EQ(distinct.size(), forms.size()) << width;
        for (const std::string& f : forms) EXPECT_LE(f.size(), width);
        return forms;
    };
    EXPECT_EQ(apart({ALPHA, BRAVO}, 20),
              (std::vector<std::string>{"custome~AAAA~nal.741", "custome~BBBB~nal.741"}));
    // Two of three that differ from the third in its middle and from each other near their
    // end: still alike after the first shortening, they are shortened again around where they
    // differ from each other.
    std::string late = ALPHA;
    late[39] = 'c';  // "revision_b" -> "revision_c"
    std::vector<std::string> forms = apart({ALPHA, BRAVO, late}, 20);
    EXPECT_EQ(forms[1], "cus~BBBB_revisi~.741");
    EXPECT_EQ(forms[0], "customer~b~final.741");
    EXPECT_EQ(forms[2], "customer~c~final.741");
    // The part each form shows, for the path line and the status line.
    std::vector<std::string_view> two = {ALPHA, BRAVO};
    std::vector<NamePart> parts;
    told_apart(two, 20, &parts);
    EXPECT_EQ(parts, (std::vector<NamePart>{{25, 29}, {25, 29}}));
    // Differing only in a character the screen shows alike: nothing to tell them by.
    std::vector<std::string_view> same = {ALPHA, ALPHA};
    std::vector<std::string> alike = told_apart(same, 20);
    EXPECT_EQ(alike[0], alike[1]);
}

}  // namespace
