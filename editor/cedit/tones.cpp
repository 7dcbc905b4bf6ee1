// SPDX-License-Identifier: GPL-3.0-or-later
// The CTCSS tone field with its selection list, and the decoder, encoder and squelch columns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cedit/cedit.h"
#include "cedit/column_editors.h"
#include "edit.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

const DigitField TONE_FIELD = {
    .width = 5, .point = 3, .blank_types = true, .enter = EnterFill::zeros};
const DigitField SQL_CODE_FIELD = {.width = 3, .help = "edit_sqltype", .shown = 4};

namespace {

// A ddd.d tone text in 0.1 Hz units, blanks counting as 0.
int tone_units(const char* s) {
    int v = 0;
    for (int i : {0, 1, 2, 4}) v = v * 10 + (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0);
    return v;
}

// How many leading characters the typed text shares with a table text; a blank in the
// table matches a blank or a "0" typed.
int common_prefix(const char* table, const char* typed) {
    int n = 0;
    for (; n < 5; ++n) {
        bool same = table[n] == typed[n] || (table[n] == ' ' && typed[n] == '0');
        if (!same) break;
    }
    return n;
}

void put_text(int x, int y, int attr, const char* s) {
    con::textattr(attr);
    con::gotoxy(x, y);
    con::cputs(s);
}

// The selection list: a box of the 50 tones in 10 lines of 5, its title on the top edge.
constexpr int LIST_LEFT = 24, LIST_TOP = 7, LIST_RIGHT = 60, LIST_BOTTOM = 18;
constexpr int LIST_TITLE_X = 27;
constexpr int LIST_TONES_PER_LINE = 5;

void put_list_tone(int i, int attr) {
    put_text(LIST_LEFT + 2 + 7 * (i % LIST_TONES_PER_LINE), LIST_TOP + 1 + i / LIST_TONES_PER_LINE,
             attr, TONE_STR[i]);
}

}  // namespace

int mach_tonecode(const char* strcode, int oldcode) {
    int value = tone_units(strcode);
    int candidate = -1, best = 32000, required = 1;
    for (int i = 0; i < 50; ++i) {
        int dist = std::abs(tone_units(TONE_STR[i]) - value);
        int prefix = common_prefix(TONE_STR[i], strcode);
        if (prefix >= required) {
            if (prefix > required) best = 32000;
            required = prefix;
            if (dist < best) {
                candidate = i;
                best = dist;
            }
        }
    }
    return candidate >= 0 && best < 200 ? candidate : oldcode;
}

int edit_ctcss(const char* help, int* tcode, int lcx, int lcy, uint16_t key, int orgcode) {
    dsp_funckey(UNDOFUNC);
    if (key != key::ENTER) {
        DigitField field = TONE_FIELD;
        field.help = help;
        DigitEntry e = open_digits(field, key);
        if (!edit_digits(field, lcx, lcy, e)) return 1;
        char* fw = e.text;
        if (fw[0] == '0') fw[0] = ' ';
        for (int i = 0; i < 50; ++i)
            if (std::strcmp(fw, TONE_STR[i]) == 0) {
                *tcode = i;
                return 0;
            }
        orgcode = mach_tonecode(fw, orgcode);
    }

    SavedText area = titled_box(LIST_LEFT, LIST_TOP, LIST_RIGHT, LIST_BOTTOM, LIST_TITLE_X,
                                " Select CTCSS Tone ");
    for (int i = 0; i < TONE_COUNT; ++i) put_list_tone(i, ATTR_REVERSE);
    flush_keys();
    int s = orgcode;
    bool chosen = false;
    for (;;) {
        put_text(lcx, lcy, ATTR_REVERSE, TONE_STR[s]);
        put_list_tone(s, ATTR_NORMAL);
        uint16_t in = wait_key();
        put_list_tone(s, ATTR_REVERSE);
        if (in == key::ESC || in == key::F4) break;
        if (in == key::ENTER) {
            chosen = true;
            break;
        }
        switch (in) {
            case key::F1:
                dsp_help(help);
                break;
            case key::UP:
                s -= 5;
                if (s < 0) s += 50;
                break;
            case key::DOWN:
                s += 5;
                if (s > 49) s %= 5;
                break;
            case key::LEFT:
                if (--s < 0) s = 49;
                break;
            case key::RIGHT:
                if (++s > 49) s = 0;
                break;
            default:
                break;
        }
    }
    load_text(std::move(area));
    if (!chosen) return 1;
    *tcode = s;
    return 0;
}

namespace {

// A tone column: Enter or a digit opens the tone field in the channel's cell; true with the
// chosen tone in `tone`.
bool chosen_tone(ChColumn col, int cmdy, uint16_t key, uint8_t& tone) {
    if (key != key::ENTER && !is_digit(key)) return false;
    int t;
    if (edit_ctcss(HELP_WORD[col], &t, CH_COLUMN_X[col], ch_line(cmdy), key, tone) != 0)
        return false;
    tone = static_cast<uint8_t>(t);
    return true;
}

// A tone column. Space brings an empty channel back (on the encoder side an inhibited one too)
// or switches the tone; a tone chosen in the field switches it on and brings the channel back.
void tone_column(uint16_t key, int cmdy, int cmdo, ChColumn col, uint8_t chblock::*on,
                 uint8_t chblock::*tone) {
    chblock& c = CHDATA[cmdo + cmdy];
    const bool transmit = col == COL_ENC;
    auto bring_back = transmit ? edit_del_inh_off : edit_delete_off;
    if (is_space(key)) {
        if (c.delete_ || (transmit && c.txinh))
            bring_back(cmdy, cmdo);
        else
            c.*on = toggled(c.*on);
        return;
    }
    if (!chosen_tone(col, cmdy, key, c.*tone)) return;
    c.*on = 1;
    bring_back(cmdy, cmdo);
}

}  // namespace

void edit_dec(uint16_t key, int cmdy, int cmdo) {
    tone_column(key, cmdy, cmdo, COL_DEC, &chblock::tdec, &chblock::tdecfq);
}

// The transmit side counts: an inhibited channel is brought back like an empty one.
void edit_enc(uint16_t key, int cmdy, int cmdo) {
    tone_column(key, cmdy, cmdo, COL_ENC, &chblock::tenc, &chblock::tencfq);
}

void edit_sql(uint16_t key, int cmdy, int cmdo) {
    chblock& c = CHDATA[cmdo + cmdy];
    if (is_space(key)) {
        if (c.delete_)
            edit_delete_off(cmdy, cmdo);
        else
            c.sqltype = toggled(c.sqltype);
        return;
    }
    if (!is_digit(key)) return;
    dsp_funckey(UNDOFUNC);
    DigitEntry e = open_digits(SQL_CODE_FIELD, key);
    if (!edit_digits(SQL_CODE_FIELD, CH_COLUMN_X[COL_SQL], ch_line(cmdy), e)) return;
    int code = static_cast<int>(digits_number(SQL_CODE_FIELD, e));
    c.dsqcode = static_cast<int16_t>(code);
    c.sqltype = 1;
    edit_delete_off(cmdy, cmdo);
}
