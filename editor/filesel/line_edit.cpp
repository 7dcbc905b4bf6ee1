// SPDX-License-Identifier: GPL-3.0-or-later
#include "filesel/line_edit.h"

#include <cstring>

#include "platform/keycodes.h"

namespace {

// A typed character in the system's form.
std::string system_form(uint8_t cell) {
    return cell < 0x80 ? std::string(1, static_cast<char>(cell)) : platform::cp437_utf8(cell);
}

}  // namespace

EditedLine::EditedLine(std::string text) : text_(std::move(text)) {
    // chars_ holds the byte offset and length of each character in text_, so every change to text_
    // must rebuild it before the next index is used.
    chars_ = platform::shown_chars(text_);
}

std::string EditedLine::cells(int from, int count) const {
    std::string s;
    // Positions before 0 or past the end are skipped, so the result can be shorter than `count`;
    // the caller pads it.
    for (int i = from; i < from + count && i < size(); ++i)
        if (i >= 0) s += static_cast<char>(chars_[i].cell);
    return s;
}

void EditedLine::erase(int at) {
    if (at < 0 || at >= size()) return;
    text_.erase(chars_[at].at, chars_[at].len);
    chars_ = platform::shown_chars(text_);
}

bool EditedLine::insert(int at, uint8_t cell, size_t max_chars, size_t max_bytes) {
    std::string add = system_form(cell);
    // Both limits are tested before text_ is touched, since one character may take several bytes.
    if (chars_.size() + 1 > max_chars || text_.size() + add.size() > max_bytes) return false;
    size_t byte = at < size() ? chars_[at].at : text_.size();
    text_.insert(byte, add);
    chars_ = platform::shown_chars(text_);
    return true;
}

bool EditedLine::replace(int at, uint8_t cell, size_t max_bytes) {
    if (at < 0 || at >= size()) return false;
    std::string add = system_form(cell);
    // The bytes of the character replaced are given back first: putting a 2-byte character over a
    // 1-byte one in a 10-byte text needs 11.
    if (text_.size() - chars_[at].len + add.size() > max_bytes) return false;
    text_.replace(chars_[at].at, chars_[at].len, add);
    chars_ = platform::shown_chars(text_);
    return true;
}

bool edit_line_key(uint16_t k, EditedLine& text, size_t max_chars, size_t max_bytes, int& loc,
                   int& ovw, bool (*accepts)(uint16_t)) {
    const int len = text.size();
    if (k == key::LEFT) {
        if (loc > 0) --loc;
    } else if (k == key::RIGHT) {
        if (loc < len) ++loc;
    } else if (k == key::INS) {
        ovw = !ovw;
    } else if (k == key::BACKSPACE) {
        // The cursor steps back first: at 3, character 2 goes and the cursor stays at 2.
        if (loc > 0) text.erase(--loc);
    } else if (k == key::DEL) {
        if (loc < len) text.erase(loc);
    } else if (accepts(k)) {
        const uint8_t c = k & 0xFF;
        // At the end of the text overwriting has nothing to replace, so the character is inserted;
        // a refused one leaves the cursor in place.
        if (ovw && loc < len) {
            if (text.replace(loc, c, max_bytes)) ++loc;
        } else if (text.insert(loc, c, max_chars, max_bytes)) {
            ++loc;
        }
    } else {
        return false;
    }
    return true;
}
