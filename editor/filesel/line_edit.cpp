// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesel/line_edit.h"

#include "platform/keycodes.h"

bool edit_line_key(uint16_t k, std::string& text, int max_len, int& loc, int& ovw,
                   bool (*accepts)(uint16_t)) {
    int len = static_cast<int>(text.size());
    if (k == key::LEFT) {
        if (loc > 0) --loc;
    } else if (k == key::RIGHT) {
        if (loc < len) ++loc;
    } else if (k == key::INS) {
        ovw = !ovw;
    } else if (k == key::BACKSPACE) {
        if (loc > 0) text.erase(static_cast<size_t>(--loc), 1);
    } else if (k == key::DEL) {
        if (loc < len) text.erase(static_cast<size_t>(loc), 1);
    } else if (accepts(k)) {
        char c = static_cast<char>(k & 0xFF);
        if (ovw && loc < len) {
            text[static_cast<size_t>(loc++)] = c;
        } else if (len < max_len) {
            text.insert(static_cast<size_t>(loc++), 1, c);
        }
    } else {
        return false;
    }
    return true;
}
