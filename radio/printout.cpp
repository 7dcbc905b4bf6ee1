// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/printout.h"

#include <cstdio>

#include "radio/channel_text.h"
#include "radio/setting_tables.h"
#include "radio/value_text.h"
#include "radio/version.h"

namespace radio {

namespace {

// The first line of both pages: the title (at most 40 characters) and the version.
std::string page_title(std::string_view title) {
    char line[128];
    std::snprintf(line, sizeof line, "--- %.40s %s ----------------------------------------\n\n",
                  std::string(title).c_str(), VERSION_TEXT);
    return line;
}

// The file name as its line prints it: a control character of the name (a line feed, a form
// feed ...) is a blank, so that no name ends a line or a page of the printout.
std::string printed_name(std::string_view file) {
    std::string name(file);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return name;
}

constexpr int BOX_WIDTH = OPTION_BOX_RIGHT - OPTION_BOX_LEFT + 1;   // 66
constexpr int BOX_HEIGHT = OPTION_BOX_BOTTOM - OPTION_BOX_TOP + 1;  // 15

// A line of the option box as printed: its frame is dashes on the top edge (with the title)
// and blanks elsewhere; between them the settings of the two cells of the line.
std::string box_line(const RadioData& r, const Model& model, int y) {
    if (y == OPTION_BOX_TOP) {
        std::string top(BOX_WIDTH, '-');
        top.replace(OPTION_TITLE_X - OPTION_BOX_LEFT, 13, " Option data ");
        return top + "\n\n";
    }
    std::string line(BOX_WIDTH, ' ');
    const int cell = 2 * (y - OPTION_FIRST_LINE);
    if (y == OPTION_BOX_BOTTOM || cell < 0 || cell + 1 >= OPTION_CELLS) return line + "\n";
    for (int c : {cell, cell + 1}) {
        const Setting* s = option_in_cell(c);
        if (!s) continue;
        const int x = c % 2 == 0 ? OPTION_LEFT_X : OPTION_RIGHT_X;
        const std::string row = setting_row(*s, r, model, OPTION_LABEL_WIDTH);
        line.replace(x - OPTION_BOX_LEFT, row.size(), row);
    }
    return line + "\n";
}

}  // namespace

std::string option_page(const RadioData& r, const Model& model, std::string_view title,
                        std::string_view file) {
    std::string page = page_title(title) + "   File Name: " + printed_name(file) + "\n\n\n";
    for (int y = OPTION_BOX_TOP; y <= OPTION_BOX_BOTTOM; ++y) page += box_line(r, model, y);
    page += "\n\n";
    if (!model.first_variant) {
        page += "--- Auto dialer ------------\n\n";
        for (int m = 0; m < DIAL_COUNT; ++m)
            page += "   M" + std::to_string(m + 1) + ": " + dial_text(r.dialer[m]) + "\n";
    }
    return page + "\n\f";
}

std::string channel_page(const RadioData& r, const Model& model, std::string_view title,
                         std::string_view file) {
    std::string page = page_title(title) + " File Name: " + printed_name(file) + "\n\n\n";
    page += "--- CH data " + std::string(TABLE_WIDTH - 13, '-') + "\n\n";
    page += heading_line(0) + "\n" + heading_line(1) + "\n";
    for (int ch = 0; ch < CH_COUNT; ++ch) page += channel_line(r.channels[ch], ch, model) + "\n";
    return page + "\n\f";
}

}  // namespace radio
