// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/channel_text.h"

#include <cstdio>

#include "radio/value_text.h"

namespace radio {

namespace {

// The blank in "on " makes both texts three characters wide, like the dashes that can stand in
// their place.
const char* on_off(uint8_t flag) {
    return flag ? "on " : "off";
}

// Each fixed text is four characters wide. The dashes win over the squelch type; a type other than
// 0 shows only its code, so 23 gives "023 ".
std::string sql(const chblock& c, bool first_variant) {
    if (c.delete_ || first_variant) return "----";
    if (c.sqltype == 0) return "Nois";
    char text[16];
    std::snprintf(text, sizeof text, "%03d ", c.dsqcode);
    return text;
}

const char* power(uint8_t txpow) {
    switch (txpow) {
        case 1:
            return "Low";
        case 2:
            return "Mid";
        case 3:
            return "Hi ";
        // Taken by 0, which the two-bit field of the image can hold, and by values above 3.
        default:
            return "???";
    }
}

// The cells of a channel that does not transmit (empty or inhibited) from the transmit
// frequency on.
std::string transmit_cell(const chblock& c, int column, bool first_variant) {
    switch (column) {
        case COL_TXF:
            // Emptiness is tested first, so an empty channel that is also inhibited shows dashes,
            // not "Tx off".
            return c.delete_ ? "---.----" : c.txinh ? "Tx off  " : megahertz(c.txfq);
        case COL_ENC:
            return (c.delete_ || c.txinh) ? "---.-" : c.tenc ? tone_text(c.tencfq) : "off  ";
        case COL_POW:
            return (c.delete_ || c.txinh) ? "---" : power(c.txpow);
        default:
            return (c.delete_ || c.txinh || first_variant) ? "---" : on_off(c.pttid);
    }
}

}  // namespace

std::string column_name(int column) {
    // `column` indexes both arrays directly, so it must be 0 to 11.
    std::string first = CH_HEADING_1[column], second = CH_HEADING_2[column];
    return first.empty() ? second : first + " " + second;
}

std::string channel_cell(const chblock& c, int ch, int column, const Model& model) {
    const bool empty = c.delete_ != 0;
    switch (column) {
        case COL_DSPCH:
            // An empty channel still shows its number.
            return channel_name(ch, "C ", "V ", "%02d");
        case COL_RXF:
            return empty ? "---.----" : megahertz(c.rxfq);
        case COL_DEC:
            return empty ? "---.-" : c.tdec ? tone_text(c.tdecfq) : "off  ";
        case COL_SQL:
            return sql(c, model.first_variant);
        case COL_BCLO:
            return empty ? "---" : on_off(c.bclo);
        case COL_SCAN:
            // CAL (40) and the VFO (41) show dashes whatever their skip flag holds.
            return (empty || ch >= MEMORY_CHANNELS) ? "---" : on_off(c.skip);
        case COL_SAVE:
            return empty ? "---" : on_off(c.save);
        case COL_PRI:
            return empty ? "---" : c.prisw ? priority_text(c.prich) : "off";
        default:
            return transmit_cell(c, column, model.first_variant);
    }
}

namespace {

// A line of the table with each column's text at its screen column.
template <typename TextOf>
std::string table_line(TextOf text_of) {
    std::string line(TABLE_WIDTH, ' ');
    for (int i = 0; i < CH_COLUMNS; ++i) {
        std::string text = text_of(i);
        // Columns count from 1, string positions from 0: COL_RXF starts at column 6, so "---.----"
        // fills positions 5 to 12. Replacing exactly as many blanks as the text is long keeps
        // later columns in place.
        line.replace(CH_COLUMN_X[i] - 1, text.size(), text);
    }
    return line;
}

}  // namespace

std::string heading_line(int line) {
    // Any `line` but 0 gives the second heading.
    return table_line(
        [&](int i) { return std::string(line == 0 ? CH_HEADING_1[i] : CH_HEADING_2[i]); });
}

std::string channel_line(const chblock& c, int ch, const Model& model) {
    return table_line([&](int i) { return channel_cell(c, ch, i, model); });
}

}  // namespace radio
