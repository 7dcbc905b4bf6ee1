// SPDX-License-Identifier: GPL-3.0-or-later
// F_MENU: the model launcher. It asks which radio family is used, runs the matching editor
// and asks again when the editor ends, until the user leaves with Esc.
#pragma once

#include <cstdint>
#include <functional>

// The key word last read.
extern uint16_t key_code;

// One accepted key and what it does: run the editor `command`, or end when command is null.
struct MenuKey {
    uint16_t key_code;
    const char* command;
};

// The keys the question accepts; every other key rings the bell.
extern const MenuKey MENU_KEYS[5];

// The entry of MENU_KEYS for a key word, or nullptr when the key is not accepted.
const MenuKey* find_menu_key(uint16_t key_code);

// Clears the screen in the current attribute and writes the question in `attr`, the cursor
// after the prompt; `attr` stays current.
void dsp_question(int attr);

// Runs the launcher until Esc; `run_command` runs one editor command and returns when it has
// ended. Leaves the screen cleared in the attribute found at start.
void f_menu(const std::function<void(const char* command)>& run_command);
