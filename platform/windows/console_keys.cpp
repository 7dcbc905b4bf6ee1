// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/console_keys.h"

#include "platform/cp437.h"
#include "platform/keycodes.h"

namespace platform::win {

namespace {

// The virtual keys that are functional keys, with their plain BIOS word. Grey keys and the
// keypad's cursor keys (Num Lock off) give the same words, as the BIOS's standard read gives
// them, so ENHANCED_KEY changes nothing here.
constexpr struct {
    WORD vk;
    uint16_t plain;
} FUNCTIONAL_KEYS[] = {
    {VK_F1, key::F1},
    {VK_F2, key::F2},
    {VK_F3, key::F3},
    {VK_F4, key::F4},
    {VK_F5, key::F5},
    {VK_F6, key::F6},
    {VK_F7, key::F7},
    {VK_F8, key::F8},
    {VK_F9, key::F9},
    {VK_F10, key::F10},
    {VK_F11, F11},
    {VK_F12, F12},
    {VK_HOME, key::HOME},
    {VK_UP, key::UP},
    {VK_PRIOR, key::PGUP},
    {VK_LEFT, key::LEFT},
    {VK_RIGHT, key::RIGHT},
    {VK_END, key::END},
    {VK_DOWN, key::DOWN},
    {VK_NEXT, key::PGDN},
    {VK_INSERT, key::INS},
    {VK_DELETE, key::DEL},
    {VK_CLEAR, KEYPAD_BEGIN},
};

// The keypad's character keys with Num Lock on, and what each types.
constexpr struct {
    WORD vk;
    char c;
} KEYPAD_KEYS[] = {
    {VK_NUMPAD0, '0'}, {VK_NUMPAD1, '1'},  {VK_NUMPAD2, '2'}, {VK_NUMPAD3, '3'},  {VK_NUMPAD4, '4'},
    {VK_NUMPAD5, '5'}, {VK_NUMPAD6, '6'},  {VK_NUMPAD7, '7'}, {VK_NUMPAD8, '8'},  {VK_NUMPAD9, '9'},
    {VK_DECIMAL, '.'}, {VK_MULTIPLY, '*'}, {VK_ADD, '+'},     {VK_SUBTRACT, '-'}, {VK_DIVIDE, '/'},
};

// The character of a key for the Ctrl and Alt words, which the US keyboard names: the letter
// or digit of its virtual key (layout independent for letters and digits), else the ASCII
// character it typed.
char key_char(WORD vk, wchar_t typed) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk == VK_OEM_MINUS) return '-';
    if (vk == VK_OEM_PLUS) return '=';
    // What Ctrl makes of [ \ ] 6 - (the control characters), back to the key's character.
    switch (typed) {
        case 0x1B:
            return '[';
        case 0x1C:
            return '\\';
        case 0x1D:
            return ']';
        case 0x1E:
            return '^';
        case 0x1F:
            return '_';
        default:
            break;
    }
    return typed > 0x20 && typed < 0x7F ? static_cast<char>(typed) : 0;
}

// A character typed without Ctrl or Alt: its US keyboard word, or none where code page 437
// has no cell for it.
uint16_t character_word(wchar_t typed) {
    int cp = typed < 0x80 ? typed : cp437_from_unicode(static_cast<char32_t>(typed));
    return cp < 0 ? 0 : key_for_char(static_cast<unsigned char>(cp));
}

}  // namespace

Key console_key(const KEY_EVENT_RECORD& e, bool application_keypad) {
    const DWORD state = e.dwControlKeyState;
    const bool shift = state & SHIFT_PRESSED;
    bool ctrl = state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    bool alt = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    const WORD vk = e.wVirtualKeyCode;
    const wchar_t typed = e.uChar.UnicodeChar;
    // AltGr (Ctrl+Alt) with a character is that character: \ and @ on most layouts.
    if (ctrl && alt && typed >= 0x20) ctrl = alt = false;
    const int mods =
        (shift ? MODIFIER_SHIFT : 0) | (ctrl ? MODIFIER_CTRL : 0) | (alt ? MODIFIER_ALT : 0);
    auto key = [&](uint16_t word) { return word ? Key{word, shift} : Key{}; };

    if (!e.bKeyDown) {
        // Alt let go after Alt and keypad digits: the character they made.
        if (vk == VK_MENU && typed >= 0x20) return key(character_word(typed));
        return {};
    }
    for (const auto& f : FUNCTIONAL_KEYS)
        if (f.vk == vk) return key(functional_key_word(f.plain, mods));
    switch (vk) {
        case VK_RETURN:
            return key(alt ? 0 : ctrl ? 0x1C0A : key::ENTER);
        case VK_TAB:
            return key(alt || ctrl ? 0 : shift ? key::BACK_TAB : key::TAB);
        case VK_ESCAPE:
            return key(alt ? 0 : key::ESC);
        case VK_BACK:
            return key(alt ? 0 : ctrl ? 0x0E7F : key::BACKSPACE);
        case VK_SPACE:
            return key(key::SPACE);
        default:
            break;
    }
    for (const auto& k : KEYPAD_KEYS) {
        if (k.vk != vk) continue;
        if (application_keypad && !ctrl && !alt) return key(keypad_key_word(k.c));
        break;  // as the character it typed
    }
    if (alt) return key(alt_key_word(key_char(vk, typed)));
    if (ctrl) return key(ctrl_key_word(key_char(vk, typed)));
    return key(typed ? character_word(typed) : 0);
}

}  // namespace platform::win
