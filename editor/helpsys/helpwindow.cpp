// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: F1 everywhere. A framed box over the middle of the screen shows the help
// file from a topic on, scrolls through it, and on F1 switches to the table of contents.
#include <cstdio>
#include <cstring>
#include <optional>

#include "helpsys/helpfile.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "ibmpcsys/scroll_list.h"

namespace {

const char* const TOPIC_FUNC[4] = {"F1/Help Index     ", F2_NONE, F3_NONE, F4_NONE};
const char* const INDEX_FUNC[4] = {"F1/Cancel         ", F2_NONE, F3_NONE, F4_NONE};

// The box and its text area.
constexpr int BOX_X1 = 9, BOX_Y1 = 5, BOX_X2 = 72, BOX_Y2 = 22;
constexpr int TEXT_X1 = 10, TEXT_X2 = 71;
constexpr int TEXT_Y1 = 6, TEXT_Y2 = 21;
constexpr int TEXT_ROWS = TEXT_Y2 - TEXT_Y1 + 1;   // 16
constexpr int TEXT_WIDTH = TEXT_X2 - TEXT_X1 + 1;  // 62
constexpr int PAGE_STEPS = 8;                      // PgUp/PgDn scroll this many lines
constexpr int MAX_KNOWN_LINES = 30;

char keybuff[80];  // the topic being shown

// Where the table of contents stands: its first row's entry and the cursor row.
ListPlace INDEX_POS;

// One row of the text area, blank-filled to its width. A control byte of the file is a blank
// here as in the text lines the reader gives (titles are raw text); every other byte is shown
// as its cell, and none acts on the screen.
void put_line(int y, const char* text, int attr = ATTR_REVERSE) {
    char buf[TEXT_WIDTH + 1];
    std::snprintf(buf, sizeof buf, "%-*.*s", TEXT_WIDTH, TEXT_WIDTH, text);
    for (char& c : buf)
        if (c != '\0' && static_cast<unsigned char>(c) < 0x20) c = ' ';
    con::textattr(attr);
    con::gotoxy(TEXT_X1, y);
    con::put_cells(buf);
}

void scroll_up() {
    con::movetext(TEXT_X1, TEXT_Y1 + 1, TEXT_X2, TEXT_Y2, TEXT_X1, TEXT_Y1);
}
void scroll_down() {
    con::movetext(TEXT_X1, TEXT_Y1, TEXT_X2, TEXT_Y2 - 1, TEXT_X1, TEXT_Y1 + 1);
}

void put_hint(int x, const char* keys) {
    con::textattr(ATTR_REVERSE);
    con::gotoxy(x, BOX_Y2);
    con::cprintf("[%c%c] %s", 0x18, 0x19, keys);
}
void dsp_topic_hint() {
    put_hint(43, "[PgUp/PgDn] [F1] [Esc]");
}
void dsp_index_hint() {
    put_hint(37, "[PgUp/PgDn] [Enter] [Esc/F1]");
}

void put_entry(int index, int y, int attr = ATTR_REVERSE) {
    put_line(y, HELPSEL[index].msg.c_str(), attr);
}

}  // namespace

void reset_help_state() {
    HELP_TABLES = {};
    READER = {};
    INDEX_POS = {};
    keybuff[0] = '\0';
}

void dsp_help_box(const char* mes) {
    dsp_box(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, 1, 0);
    con::gotoxy(12, BOX_Y1);
    con::cprintf("[%s]", mes);
}

int dsp_file(std::FILE* fp) {
    HelpReader& r = READER;
    long pos = std::ftell(fp);
    if (pos < 0 || std::fseek(fp, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(fp);
    if (end < 0 || end > INT32_MAX) return -1;
    r.FILE_TOP = 0;
    r.FILE_PTR = static_cast<int32_t>(pos);
    r.FILE_END = static_cast<int32_t>(end);
    r.BUFF_TOP = r.FILE_PTR;
    if (read_buff(fp) != 0) return -1;

    char line[81];
    int off = 0;  // lines known to fill the window
    while (off < TEXT_ROWS && get_line(fp, line, 1) == 0) put_line(TEXT_Y1 + off++, line);
    int dir = 1, rpt = 0;
    uint16_t repeat_key = 0;

    for (;;) {
        uint16_t k;
        if (rpt == 0) {
            flush_keys();
            k = wait_key();
        } else {
            --rpt;
            k = repeat_key;
        }
        switch (k) {
            case key::ESC:
                return 0;
            case key::F1:
                return 1;
            case key::PGUP:
            case key::PGDN:
                rpt = PAGE_STEPS;
                repeat_key = k == key::PGUP ? key::UP : key::DOWN;
                break;
            case key::DOWN:
                if (off < TEXT_ROWS) break;  // the whole rest of the file is in view
                if (dir == -1) {
                    // From the top line to just after the bottom line.
                    for (int i = 0; i < TEXT_ROWS; ++i) get_line(fp, line, 1);
                    dir = 1;
                }
                if (get_line(fp, line, 1) == 0) {
                    scroll_up();
                    put_line(TEXT_Y2, line);
                }
                break;
            case key::UP:
                if (dir == 1) {
                    // From just after the bottom line back to the top line. A first page that
                    // ended with the file shows only `off` lines: step back over those alone,
                    // so that what comes in at the top is the line above the top line.
                    int shown = off < TEXT_ROWS ? off : TEXT_ROWS;
                    for (int i = 0; i < shown; ++i) get_line(fp, line, -1);
                    dir = -1;
                }
                if (get_line(fp, line, -1) == 0) {
                    scroll_down();
                    put_line(TEXT_Y1, line);
                    if (off < MAX_KNOWN_LINES) ++off;
                }
                break;
            default:
                break;
        }
    }
}

const ScrollList HELP_INDEX_LIST = {
    .lines = TEXT_ROWS, .pages = PageKeys::scroll, .page = PAGE_STEPS};

int sel_help_index(char* srchkey, int init) {
    const int count = static_cast<int>(HELPSEL.size());
    if (count == 0 || !HELPSEL[0].key) return -1;
    if (init != 0) {
        INDEX_POS = {};
        return 0;
    }
    dsp_funckey(INDEX_FUNC);
    auto draw = [](int line, int entry, bool cursor) {
        if (entry >= 0) put_entry(entry, TEXT_Y1 + line, cursor ? ATTR_NORMAL : ATTR_REVERSE);
    };
    auto other_key = [&](uint16_t k, const ListPlace& at) -> std::optional<int> {
        if (k == key::ESC || k == key::F1) return -1;
        if (k != key::ENTER) return std::nullopt;
        const HELPTTL& entry = HELPSEL[at.entry()];
        if (!entry.key) return std::nullopt;  // a separator
        std::snprintf(srchkey, 71, "%s", entry.key->c_str());
        return 1;
    };
    return run_list(HELP_INDEX_LIST, count, INDEX_POS, {.draw = draw, .other_key = other_key});
}

void dsp_help(const char* key) {
    if (get_load_buff() != 0) return;
    SavedText bar = save_label_bar();
    SavedText box = save_text(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    dsp_funckey(TOPIC_FUNC);
    std::snprintf(keybuff, sizeof keybuff, "%s", key);
    if (HELPINX.empty()) make_helpkey();
    sel_help_index(keybuff, 1);

    for (int chosen = 1; chosen == 1;) {
        dsp_help_box("Help");
        dsp_topic_hint();
        const std::string& path = HELP_TABLES.HELP_PATH;
        std::FILE* fp = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
        if (!fp) {
            check_box("Help file not found.", 0);
            break;
        }
        if (const HELPBUFF* topic = find_help_topic(keybuff))
            std::fseek(fp, topic->off, SEEK_SET);
        else
            check_box("No help message in the subject.", 0);
        int result = dsp_file(fp);
        std::fclose(fp);
        if (result != 1) break;
        dsp_help_box("Help Index");
        dsp_index_hint();
        chosen = sel_help_index(keybuff, 0);
        dsp_funckey(TOPIC_FUNC);
    }

    load_text(std::move(box));
    load_text(std::move(bar));
    free_load_buff();
}
