// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line editor of the path at the bottom of the file selector.
#include <algorithm>
#include <cstdio>
#include <string>

#include "filesel/filesel.h"
#include "filesel/line_edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

namespace {

constexpr int PATH_WIDTH = 45;

// Blanks and control characters never enter a path.
bool path_char(uint16_t k) {
    uint8_t c = k & 0xFF;
    return c > 0x20 && c != 0x7F;
}

// Keeps the cursor at least 4 and at most 40 columns into the window; the window moves in
// steps of 16. Up to 79 characters it starts at 0, 2, 16, 18, 32 or 34; a longer text goes on
// in steps of 16 to the window that ends with the text, as 34 does for 79 characters.
int scroll(int loc, int top, int len) {
    int last = std::max(34, len - PATH_WIDTH);
    while (loc - top < 4) {
        if (top < 16) {
            top = 0;
            break;
        }
        top -= 16;
    }
    while (loc - top > 40) {
        if (top < last - 16) {
            top += 16;
        } else {
            top = last;
            break;
        }
    }
    return top;
}

// The text the path line starts with: `path`, its file name replaced by `sfile` when given,
// then changed by the key that started the editing.
EditedLine first_text(const std::string& path, uint16_t key, const char* sfile) {
    std::string text = path;
    if (sfile) {
        PathParts p = split_path(text);
        text = p.dir + sfile + p.ext;
    }
    if (text.size() > static_cast<size_t>(PATH_TEXT_MAX)) text.resize(PATH_TEXT_MAX);
    EditedLine wk(text);
    if (key == key::BACKSPACE) {
        wk.erase(wk.size() - 1);
    } else if (key != key::TAB && path_char(key)) {
        wk = EditedLine();
        wk.insert(0, key & 0xFF, PATH_TEXT_MAX, PATH_TEXT_MAX);
    }
    return wk;
}

}  // namespace

int edit_path(std::string& path, uint16_t key, const char* sfile) {
    EditedLine wk = first_text(path, key, sfile);
    int loc = wk.size();

    int top = 0, ovw = 0, ret = -1;
    dsp_funckey(UNDOFUNC);
    con::textattr(ATTR_REVERSE);
    while (ret < 0) {
        cursor_disp(0);
        int len = wk.size();
        top = scroll(loc, top, len);
        con::textattr(ATTR_REVERSE);
        con::gotoxy(PATH_COL, PATH_ROW);
        con::put_cells(padded(wk.cells(top, PATH_WIDTH), PATH_WIDTH));
        con::gotoxy(PATH_COL + loc - top, PATH_ROW);
        cursor_disp(ovw ? 2 : 1);

        uint16_t k = wait_key();
        if (k == key::ESC || k == key::F4) {
            ret = 0;
        } else if (k == key::ENTER) {
            ret = 3;
            path = wk.text();  // names keep their own case and bytes
        } else if (k == key::TAB) {
            ret = 3;
        } else if (k == key::F1) {
            dsp_help("edit_pathname");
        } else if (k == key::HOME) {
            loc = 0;
        } else if (k == key::END) {
            loc = len;
        } else {
            edit_line_key(k, wk, PATH_TEXT_MAX, PATH_TEXT_MAX, loc, ovw, path_char);
        }
    }
    cursor_disp(0);
    return ret;
}
