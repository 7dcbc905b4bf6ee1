// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ibmpcsys/ibmpcsys.h"
#include "platform/cp437.h"

namespace {
constexpr int MAX_WIDTH = 68, MAX_LINES = 10;

void put_at(int x, int y, int attr, const char* s) {
    con::gotoxy(x, y);
    con::textattr(attr);
    con::cputs(s);
}

// Where the box stands: the text area (x1, y1)-(x2, y2), its last row the button row; the
// message's lines, then the note's below them.
struct Layout {
    int hlen = 20, vlen = 1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int message_lines = 1;
    std::vector<std::string> note;
};

// The note in lines of at most `width` characters, broken at blanks (a longer word is cut).
std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size()) break;
        size_t end = std::min(text.size(), at + width);
        // A line that would end inside a word backs up to the last blank: at width 10, "read only
        // disk" gives "read only" and "disk". With no blank after `at` the word is cut, so the
        // loop still advances.
        if (end < text.size() && text[end] != ' ') {
            size_t blank = text.rfind(' ', end);
            if (blank != std::string::npos && blank > at) end = blank;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

Layout layout(const char* str, const char* note) {
    Layout l;
    int len = static_cast<int>(std::strlen(str));
    // Tries even widths from 20 to 68 before adding a line, until the area holds the text and 2
    // cells more: 70 characters need 72 cells, which two lines reach at width 36.
    while (l.hlen * l.vlen < len + 2) {
        l.hlen += 2;
        if (l.hlen > MAX_WIDTH) {
            l.hlen = 20;
            ++l.vlen;
        }
    }
    // Widens further until the first row ends at a word's edge or the box is at its widest; later
    // rows are not checked.
    while (len > l.hlen) {
        if (str[l.hlen - 1] == ' ' || str[l.hlen] == ' ') break;
        if (l.hlen >= MAX_WIDTH) break;
        l.hlen += 2;
    }
    if (note && *note) {
        // As wide as the note needs, up to the widest box; each of its lines leaves the last
        // column free, so that writing it never scrolls the text area.
        int need = static_cast<int>(std::strlen(note)) + 2;
        l.hlen = std::max(l.hlen, std::min(MAX_WIDTH, need + need % 2));
        l.message_lines = std::max(1, (len + l.hlen - 1) / l.hlen);
        l.note = wrap(note, static_cast<size_t>(l.hlen - 1));
        if (l.message_lines + static_cast<int>(l.note.size()) > MAX_LINES)
            l.note.resize(static_cast<size_t>(std::max(0, MAX_LINES - l.message_lines)));
        l.vlen = l.message_lines + static_cast<int>(l.note.size());
    }
    if (l.vlen > MAX_LINES) l.vlen = MAX_LINES;
    // The width is even here, so the smallest box spans columns 31 to 50, with its text on row 13
    // and the buttons on row 14.
    l.x1 = 41 - l.hlen / 2;
    l.y1 = 13 - l.vlen / 2;
    l.x2 = l.x1 + l.hlen - 1;
    l.y2 = l.y1 + l.vlen;
    return l;
}

Notice draw(const Layout& l, const char* str, const char* const labels[4]) {
    Notice d;
    d.bar = save_label_bar();
    dsp_funckey(labels);
    d.area = save_text(l.x1 - 4, l.y1 - 2, l.x2 + 3, l.y2 + 2);
    cursor_disp(0);
    con::textattr(ATTR_REVERSE);
    for (int y = l.y1 - 2; y <= l.y2 + 2; ++y) {
        con::gotoxy(l.x1 - 4, y);
        for (int x = l.x1 - 4; x <= l.x2 + 3; ++x) con::putch(' ');
    }
    dsp_box(l.x1 - 2, l.y1 - 1, l.x2 + 1, l.y2 + 1, 2, 0);
    con::window(l.x1, l.y1, l.x2, l.y2);
    con::gotoxy(1, 1);
    con::put_cells(str);
    for (size_t i = 0; i < l.note.size(); ++i) {
        con::gotoxy(1, l.message_lines + 1 + static_cast<int>(i));
        con::put_cells(l.note[i]);
    }
    con::window(1, 1, 80, 25);
    return d;
}

void take_away(Notice d) {
    load_text(std::move(d.area));
    load_text(std::move(d.bar));
}

}  // namespace

int check_box(const char* str, int code) {
    return check_box_note(str, nullptr, code);
}

int check_box_note(const char* text, const char* note_text, int code) {
    if (code < 0 || code > 2) code = 0;
    // A message may name a file, and a note is what the system or a printer said: each of
    // their characters shows as its glyph, none acts.
    const std::string str = platform::screen_cells(text);
    const std::string note = note_text ? platform::screen_cells(note_text) : "";
    Layout l = layout(str.c_str(), note.c_str());
    Notice drawn = draw(l, str.c_str(), BLANK_LABELS);
    flush_keys();

    int result = 0;
    if (code == 0) {
        put_at(37, l.y2, ATTR_NORMAL, "[ OK ]");
        for (;;) {
            uint16_t k = wait_key();
            char c = static_cast<char>(k & 0xFF);
            if (k == key::ENTER || c == 'O' || c == 'o' || k == key::ESC) break;
        }
    } else {
        int offered = 0;
        for (;;) {
            put_at(32, l.y2, offered == 1 ? ATTR_NORMAL : ATTR_REVERSE, "[ Yes ]");
            put_at(42, l.y2, offered == 0 ? ATTR_NORMAL : ATTR_REVERSE, "[ No ]");
            uint16_t k = wait_key();
            if (k == key::ENTER) {
                result = offered;
                break;
            }
            char c = static_cast<char>(k & 0xFF);
            if (k == key::RIGHT || k == key::LEFT || k == key::TAB || c == ' ')
                offered = offered ? 0 : 1;
            char up = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            if (up == 'Y') {
                result = 1;
                break;
            }
            if (up == 'N' || k == key::ESC) {
                result = 0;
                break;
            }
        }
    }
    take_away(std::move(drawn));
    return result;
}

Notice open_notice(const char* text, const char* const labels[4]) {
    const std::string str = platform::screen_cells(text);
    return draw(layout(str.c_str(), nullptr), str.c_str(), labels);
}

void close_notice(Notice notice) {
    take_away(std::move(notice));
}
