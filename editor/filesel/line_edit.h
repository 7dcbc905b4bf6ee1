// SPDX-License-Identifier: GPL-3.0-or-later
// The editing keys the path line and the directory-name field share.
#pragma once

#include <cstdint>
#include <string>

// Acts on one key for `text` of at most `max_len` characters with the cursor at `loc`: Left,
// Right, Ins (insert/overwrite), Backspace, Del, and a character that `accepts` lets in
// (overwritten at the cursor, or inserted while there is room). Returns false for any other
// key, which the caller handles.
bool edit_line_key(uint16_t k, std::string& text, int max_len, int& loc, int& ovw,
                   bool (*accepts)(uint16_t));
