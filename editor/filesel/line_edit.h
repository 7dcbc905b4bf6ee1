// SPDX-License-Identifier: GPL-3.0-or-later
// The editing keys the path line and the directory-name field share, on a line of the system's
// text: the cursor and the window count characters, a cell each on the screen (see
// platform/cp437.h), while the text keeps its own bytes, so that a name typed or left as it
// was names that very file. A typed character (a cell of the screen's character set) goes in
// in the system's form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"

class EditedLine {
public:
    explicit EditedLine(std::string text = {});
    const std::string& text() const { return text_; }
    int size() const { return static_cast<int>(chars_.size()); }
    // The cells of `count` characters from character `from` (fewer at the end).
    std::string cells(int from, int count) const;
    void erase(int at);
    // A typed character in before character `at` (at the end for `at` = size()), or over the
    // one there: false, and nothing changed, when the text would then have more than
    // `max_chars` characters or `max_bytes` bytes.
    bool insert(int at, uint8_t cell, size_t max_chars, size_t max_bytes);
    bool replace(int at, uint8_t cell, size_t max_bytes);

private:
    std::string text_;
    std::vector<platform::ShownChar> chars_;
};

// Acts on one key for `text` with the cursor at `loc`: Left, Right, Ins (insert/overwrite),
// Backspace, Del, and a character that `accepts` lets in (overwritten at the cursor, or
// inserted while there is room). Returns false for any other key, which the caller handles.
bool edit_line_key(uint16_t k, EditedLine& text, size_t max_chars, size_t max_bytes, int& loc,
                   int& ovw, bool (*accepts)(uint16_t));
