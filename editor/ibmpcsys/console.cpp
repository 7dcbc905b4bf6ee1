// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <new>

#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/backend.h"
#include "platform/keyboard.h"

namespace {
// Builds the basic screen output and key input of the console: boxes, label bar, title screen, key
// polling, and areas saved and put back. The shared state is CURSOR_DISPLAY: cursor_disp() sets it
// together with the cursor shape, save_text() records it before hiding the cursor, and load_text()
// passes it back to cursor_disp(). A pop-up calls titled_box(), draws its contents and ends with
// load_text(); nested pop-ups must be closed in reverse order, so that each puts back what lay
// under it.
int16_t CURSOR_DISPLAY = 1;
constexpr uint16_t CURSOR_WORDS[3] = {con::CURSOR_HIDDEN, con::CURSOR_UNDERLINE, con::CURSOR_BLOCK};
}  // namespace

int16_t cursor_display() {
    return CURSOR_DISPLAY;
}
void reset_console_state() {
    CURSOR_DISPLAY = 1;
}

void title_put(int lcy, const char* mes) {
    // Centres the text in columns 4 to 76, the 73 columns of the title box: 34 characters give (73
    // - 34) / 2 + 4 = 23. The text must not exceed 73 characters, as the subtraction is unsigned.
    uint16_t x = static_cast<uint16_t>(static_cast<uint16_t>(73 - std::strlen(mes)) / 2 + 4);
    con::gotoxy(x, lcy);
    con::cputs(mes);
}

void startup_title() {
    con::textmode(2);
    con::window(1, 1, 80, 25);
    con::textattr(ATTR_NORMAL);
    con::clrscr();
    flush_keys();
    // The box comes first because it leaves the reverse attribute set, in which the three title
    // lines are then written.
    dsp_box(4, 7, 76, 15, 1, 0);
    title_put(9, NOTICE_TEXT);
    title_put(11, TOP_TITLE);
    title_put(13, VERSION_TEXT);
    long long start = platform::backend().clock_seconds();
    make_helpkey();
    // One sleep until a key comes or the clock turns to the fifth second; the clock is looked
    // at again after any wake-up (a signal, a clock set back or forth).
    for (;;) {
        // scan_key() removes the key, so the one that ends the title does not reach the next
        // screen.
        if (scan_key() != 0) break;
        if (platform::backend().clock_seconds() >= start + 5) break;
        kbd::wait_key(std::max(1, platform::backend().ms_until_clock(start + 5)));
    }
    con::textattr(ATTR_NORMAL);
    con::clrscr();
}

void setcursor(uint16_t mode) {
    con::set_cursor_shape(mode);
}

void cursor_disp(int flag) {
    // Any other value hides the cursor, which also keeps the index into CURSOR_WORDS in range.
    if (flag < 0 || flag > 2) flag = 0;
    CURSOR_DISPLAY = static_cast<int16_t>(flag);
    setcursor(CURSOR_WORDS[flag]);
}

// Each label takes 20 cells, a normal blank on both sides of 18 reverse ones, so four fill the 80
// columns and start at columns 2, 22, 42 and 62. The cursor is left hidden.
void dsp_funckey(const char* const func[4]) {
    cursor_disp(0);
    uint8_t row[80 * 2];
    uint8_t* p = row;
    for (int i = 0; i < 4; ++i) {
        *p++ = ' ';
        *p++ = ATTR_NORMAL;
        // A label shorter than 18 characters is padded rather than read past its end.
        bool ended = false;
        for (int k = 0; k < 18; ++k) {
            ended = ended || func[i][k] == '\0';
            *p++ = ended ? ' ' : static_cast<uint8_t>(func[i][k]);
            *p++ = ATTR_REVERSE;
        }
        *p++ = ' ';
        *p++ = ATTR_NORMAL;
    }
    con::puttext(1, LABEL_BAR_LINE, con::WIDTH, LABEL_BAR_LINE, row);
}

uint16_t scan_key() {
    if (!kbd::key_waiting()) return 0;
    return kbd::read_key().word;
}

int shift_key() {
    return kbd::shift_held() ? 1 : 0;
}

void flush_keys() {
    while (scan_key() != 0) {
    }
}

uint16_t wait_key() {
    for (;;) {
        // Looked at before each sleep, so a key already waiting is returned at once and a wake-up
        // without a key just sleeps again.
        if (uint16_t k = scan_key()) return k;
        kbd::wait_key(-1);
    }
}

void present_screen() {
    platform::backend().present(con::screen());
}

void text_xycheck(int* x1, int* y1, int* x2, int* y2) {
    // Swapped before clamping, as each corner is clamped on one side: x 90 and 5 become 5 and 80.
    if (*x1 > *x2) std::swap(*x1, *x2);
    if (*y1 > *y2) std::swap(*y1, *y2);
    if (*x1 < 1) *x1 = 1;
    if (*y1 < 1) *y1 = 1;
    if (*x2 > 80) *x2 = 80;
    if (*y2 > 25) *y2 = 25;
}

void dsp_box(int x1, int y1, int x2, int y2, int col, int sub) {
    cursor_disp(0);
    text_xycheck(&x1, &y1, &x2, &y2);
    con::window(1, 1, 80, 25);
    int w = x2 - x1 - 1;
    con::textattr(col != 0 ? ATTR_REVERSE : ATTR_NORMAL);
    bool dbl = col >= 2;
    const uint8_t tl = dbl ? 0xC9 : 0xDA, hz = dbl ? 0xCD : 0xC4, tr = dbl ? 0xBB : 0xBF,
                  vt = dbl ? 0xBA : 0xB3, bl = dbl ? 0xC8 : 0xC0, br = dbl ? 0xBC : 0xD9;
    auto row = [&](int y, uint8_t left, uint8_t fill, uint8_t right) {
        con::gotoxy(x1, y);
        con::putch(left);
        for (int i = 0; i < w; ++i) con::putch(fill);
        con::putch(right);
    };
    row(y1, tl, hz, tr);
    int L = sub != 0 ? y2 - 2 : y2;
    for (int y = y1 + 1; y <= L - 1; ++y) row(y, vt, ' ', vt);
    if (sub != 0) {
        row(L, 0xC3, 0xC4, 0xB4);
        row(L + 1, 0xB3, ' ', 0xB3);
    }
    row(y2, bl, hz, br);
}

SavedText save_label_bar() {
    return save_text(1, LABEL_BAR_LINE, 79, LABEL_BAR_LINE);  // widened to column 80
}

SavedText titled_box(int x1, int y1, int x2, int y2, int title_x, const char* title) {
    SavedText area = save_text(x1, y1, x2, y2);
    dsp_box(x1, y1, x2, y2, 1, 0);
    con::gotoxy(title_x, y1);
    con::cputs(title);
    return area;
}

SavedText save_text(int x1, int y1, int x2, int y2) {
    text_xycheck(&x1, &y1, &x2, &y2);
    if (x1 > 1) --x1;
    if (x2 < 80) ++x2;
    size_t cells = static_cast<size_t>(x2 - x1 + 1) * (y2 - y1 + 1);
    SavedText area;
    try {
        area = std::make_unique<SavedArea>();
        area->cells.resize(cells * 2);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the dialog goes on; only what it covers is not put back
    }
    // The cursor mode and the text info must be recorded before cursor_disp(0) and window() below
    // change them.
    area->loc = save_loc{static_cast<uint8_t>(x1), static_cast<uint8_t>(y1),
                         static_cast<uint8_t>(x2), static_cast<uint8_t>(y2), CURSOR_DISPLAY};
    con::gettextinfo(&area->info);
    cursor_disp(0);
    con::gettext(x1, y1, x2, y2, area->cells.data());
    con::window(1, 1, 80, 25);
    return area;
}

void load_text(SavedText buff) {
    if (!buff) return;
    con::puttext(buff->loc.x1, buff->loc.y1, buff->loc.x2, buff->loc.y2, buff->cells.data());
    const con::text_info& t = buff->info;
    con::window(t.winleft, t.wintop, t.winright, t.winbottom);
    con::textattr(t.attribute);
    con::gotoxy(t.curx, t.cury);
    cursor_disp(buff->loc.curmode);
}
