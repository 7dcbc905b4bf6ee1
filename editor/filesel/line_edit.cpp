#include "filesel/line_edit.h"

#include <cstring>

#include "platform/keycodes.h"

bool edit_line_key(uint16_t k, char* text, int max_len, int& loc, int& ovw,
                   bool (*accepts)(uint16_t)) {
    int len = static_cast<int>(std::strlen(text));
    if (k == key::LEFT) {
        if (loc > 0) --loc;
    } else if (k == key::RIGHT) {
        if (loc < len) ++loc;
    } else if (k == key::INS) {
        ovw = !ovw;
    } else if (k == key::BACKSPACE) {
        if (loc > 0) {
            std::memmove(text + loc - 1, text + loc, len - loc + 1);
            --loc;
        }
    } else if (k == key::DEL) {
        if (loc < len) std::memmove(text + loc, text + loc + 1, len - loc);
    } else if (accepts(k)) {
        char c = static_cast<char>(k & 0xFF);
        if (ovw && loc < len) {
            text[loc++] = c;
        } else if (len < max_len) {
            std::memmove(text + loc + 1, text + loc, len - loc + 1);
            text[loc++] = c;
        }
    } else {
        return false;
    }
    return true;
}
