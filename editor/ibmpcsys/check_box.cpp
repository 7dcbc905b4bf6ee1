#include <cstring>

#include "ibmpcsys/ibmpcsys.h"

namespace {
void put_at(int x, int y, int attr, const char* s) {
    con::gotoxy(x, y);
    con::textattr(attr);
    con::cputs(s);
}
}  // namespace

int check_box(const char* str, int code) {
    SavedArea* bar = save_label_bar();
    dsp_funckey(BLANK_LABELS);
    if (code < 0 || code > 2) code = 0;
    int len = static_cast<int>(std::strlen(str));

    int hlen = 20, vlen = 1;
    while (hlen * vlen < len + 2) {
        hlen += 2;
        if (hlen > 68) {
            hlen = 20;
            ++vlen;
        }
    }
    while (len > hlen) {
        if (str[hlen - 1] == ' ' || str[hlen] == ' ') break;
        if (hlen >= 68) break;
        hlen += 2;
    }
    if (vlen > 10) vlen = 10;

    int x1 = 41 - hlen / 2, y1 = 13 - vlen / 2;
    int x2 = x1 + hlen - 1, y2 = y1 + vlen;
    SavedArea* area = save_text(x1 - 4, y1 - 2, x2 + 3, y2 + 2);
    cursor_disp(0);
    con::textattr(ATTR_REVERSE);
    for (int y = y1 - 2; y <= y2 + 2; ++y) {
        con::gotoxy(x1 - 4, y);
        for (int x = x1 - 4; x <= x2 + 3; ++x) con::putch(' ');
    }
    dsp_box(x1 - 2, y1 - 1, x2 + 1, y2 + 1, 2, 0);
    con::window(x1, y1, x2, y2);
    con::gotoxy(1, 1);
    con::cputs(str);
    con::window(1, 1, 80, 25);
    flush_keys();

    int result = 0;
    if (code == 0) {
        put_at(37, y2, ATTR_NORMAL, "[ OK ]");
        for (;;) {
            uint16_t k = wait_key();
            char c = static_cast<char>(k & 0xFF);
            if (k == key::ENTER || c == 'O' || c == 'o' || k == key::ESC) break;
        }
    } else {
        int offered = 0;
        for (;;) {
            put_at(32, y2, offered == 1 ? ATTR_NORMAL : ATTR_REVERSE, "[ Yes ]");
            put_at(42, y2, offered == 0 ? ATTR_NORMAL : ATTR_REVERSE, "[ No ]");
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
    load_text(area);
    load_text(bar);
    return result;
}
