// The one-line editor of the path at the bottom of the file selector.
#include <cstdio>
#include <cstring>
#include <string>

#include "filesel/filesel.h"
#include "filesel/line_edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

FuncLabels& PATH_FUNC = UNDOFUNC;

constexpr int PATH_MAX_LEN = 79;
constexpr int PATH_ROW = 19;
constexpr int PATH_COL = 26;

// Blanks and control characters never enter a path.
bool path_char(uint16_t k) {
    uint8_t c = k & 0xFF;
    return c > 0x20 && c != 0x7F;
}

// Keeps the cursor at least 4 and at most 40 columns into the window; the window moves in
// steps of 16 and starts at 0, 2, 16, 18, 32 or 34.
int scroll(int loc, int top) {
    while (loc - top < 4) {
        if (top < 16) {
            top = 0;
            break;
        }
        top -= 16;
    }
    while (loc - top > 40) {
        if (top < 18) {
            top += 16;
        } else {
            top = 34;
            break;
        }
    }
    return top;
}

}  // namespace

int edit_path(char* path, uint16_t key, const char* sfile) {
    char wk[80];
    std::snprintf(wk, sizeof wk, "%s", path);
    if (sfile) {
        PathParts p = split_path(wk);
        std::snprintf(wk, sizeof wk, "%s%s%s", p.dir.c_str(), sfile, p.ext.c_str());
    }
    int len = static_cast<int>(std::strlen(wk));
    int loc = len;
    if (key == key::BACKSPACE) {
        if (len > 0) wk[--len] = '\0';
        loc = len;
    } else if (key != key::TAB && path_char(key)) {
        wk[0] = static_cast<char>(key & 0xFF);
        wk[1] = '\0';
        len = loc = 1;
    }

    int top = 0, ovw = 0, ret = -1;
    dsp_funckey(PATH_FUNC);
    con::textattr(ATTR_REVERSE);
    while (ret < 0) {
        cursor_disp(0);
        top = scroll(loc, top);
        char line[46];
        std::snprintf(line, sizeof line, "%-45.45s", wk + top);
        con::textattr(ATTR_REVERSE);
        con::gotoxy(PATH_COL, PATH_ROW);
        con::cputs(line);
        con::gotoxy(PATH_COL + loc - top, PATH_ROW);
        cursor_disp(ovw ? 2 : 1);

        uint16_t k = wait_key();
        len = static_cast<int>(std::strlen(wk));
        if (k == key::ESC || k == key::F4) {
            ret = 0;
        } else if (k == key::ENTER) {
            ret = 3;
            std::memcpy(path, wk, sizeof wk);  // names keep their own case
        } else if (k == key::TAB) {
            ret = 3;
        } else if (k == key::F1) {
            dsp_help("edit_pathname");
        } else if (k == key::HOME) {
            loc = 0;
        } else if (k == key::END) {
            loc = len;
        } else {
            edit_line_key(k, wk, PATH_MAX_LEN, loc, ovw, path_char);
        }
    }
    cursor_disp(0);
    return ret;
}
