// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal bytes -> BIOS key words and Shift, one row a case, grouped by where the bytes come
// from. Every row decodes the whole input and lists the keys it gives.
#include "platform/posix/keydecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keycodes.h"

using platform::decode_key;
using platform::Decoded;
using platform::Key;
using platform::KeyDecodeOptions;

namespace {

// One case of the table: the bytes as a terminal sends them, and the keys, in order, that decoding
// all of them has to give. An empty key list is an expectation too: the bytes must be used up
// without giving a key.
struct Row {
    const char* what;
    // A std::string rather than a pointer, so that a row can hold a NUL byte. Ctrl+Space is built
    // with an explicit length for this reason; from a plain literal the string would end before
    // the NUL and the row would have no input.
    std::string bytes;
    std::vector<Key> keys;
    // Last and with a default, so that a row names it only where it wants the application keypad.
    // The same bytes may stand in two rows: ESC [57400;129;49u gives 0x0231 in normal mode and
    // 0x4F31 with this set.
    bool application_keypad = false;
};

// Fills the second member of a Key, which keeps the rows short: {0x5400, S} expects the Shift
// flag, {0x5400} alone expects it clear.
constexpr bool S = true;  // with Shift

// Decodes all of `bytes` as if they had all come at once and nothing follows.
std::vector<Key> decode_all(const std::string& bytes, bool application_keypad) {
    std::vector<Key> keys;
    KeyDecodeOptions opts{application_keypad};
    // A view into the caller's string, so dropping decoded bytes only moves its start and copies
    // nothing.
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // Asks first as if more bytes might follow, and only when the decoder wants more asks
        // again with the end of input declared. A complete ESC [ A is thus read in the first call,
        // while a lone ESC becomes the Esc key in the second.
        Decoded d = decode_key(rest, opts, false);
        if (d.kind == Decoded::INCOMPLETE) d = decode_key(rest, opts, true);
        // Once told that nothing follows, the decoder has to decide. These are EXPECT and not
        // ASSERT because the fatal macros return without a value and cannot be used in a function
        // that returns one.
        EXPECT_NE(d.kind, Decoded::INCOMPLETE);
        EXPECT_GT(d.length, 0u);
        // Ignored sequences and answers of the terminal add nothing here, but their bytes are
        // still removed below, so keys before and after them come out in order.
        if (d.kind == Decoded::KEY) keys.push_back(d.key);
        // A length of 0 counts as 1, so a decoder that makes no progress fails the expectation
        // above instead of looping forever. The minimum keeps the step inside the view, since
        // removing more than it holds is undefined.
        rest.remove_prefix(std::min(d.length ? d.length : 1, rest.size()));
    }
    return keys;
}

// Writes keys as text, so that a failed comparison is readable and covers both word and Shift:
// {0x5400, S} followed by {0x1E61} becomes "5400+S 1E61 ".
std::string describe(const std::vector<Key>& keys) {
    std::string s;
    for (const Key& k : keys) {
        char buf[24];
        // A 16-bit word takes four digits, so with "+S", the blank and the final NUL at most 8 of
        // the 24 bytes are used.
        snprintf(buf, sizeof buf, "%04X%s ", k.word, k.shift ? "+S" : "");
        s += buf;
    }
    // Gives an empty list a visible text, so that a failure of a row that expects no key does not
    // show an empty string.
    return s.empty() ? "(none)" : s;
}

// In the words for characters the high byte is the BIOS scan code and the low byte the character:
// 0x1E61 is the A key giving "a", 0x1E41 the same key giving "A", and 0x1E00 is Alt with it, which
// has no character. The modifier parameter in the sequences is 1 plus a sum of bits: Shift 1, Alt
// 2, Ctrl 4, Caps Lock 64, Num Lock 128. So 2 is Shift, 6 is Ctrl+Shift (1+1+4), and 66 is Shift
// with Caps Lock (1+1+64), which gives the small letter with the Shift flag still set.
const std::vector<Row> ROWS = {
    // --- plain bytes (every terminal) ---
    {"letter", "a", {{0x1E61}}},
    {"capital letter", "A", {{0x1E41}}},
    {"digit on the main keyboard", "1", {{0x0231}}},
    {"space", " ", {{key::SPACE}}},
    {"Enter is CR", "\r", {{key::ENTER}}},
    {"Backspace as DEL", "\x7f", {{key::BACKSPACE}}},
    {"Backspace as BS", "\x08", {{key::BACKSPACE}}},
    {"Tab", "\t", {{key::TAB}}},
    {"Ctrl+C is a key", "\x03", {{0x2E03}}},
    {"Ctrl+Space", std::string("\0", 1), {{0x0300}}},
    {"typed ahead", "y1\r", {{0x1579}, {0x0231}, {key::ENTER}}},
    {"UTF-8 text with a CP437 character", "\xc3\xa9", {{0x0082}}},
    {"UTF-8 text with no CP437 character", "\xe2\x82\xac", {}},
    {"stray UTF-8 continuation byte", "\x80z", {{0x2C7A}}},

    // --- Esc ---
    {"lone Esc", "\x1b", {{key::ESC}}},
    {"Esc twice", "\x1b\x1b", {{key::ESC}, {key::ESC}}},
    {"Alt+a (ESC prefix): the BIOS Alt word",
     "\x1b"
     "a",
     {{0x1E00}}},
    {"Alt+1 (ESC prefix)",
     "\x1b"
     "1",
     {{0x7800}}},
    {"Alt+Enter (ESC prefix): dropped", "\x1b\r", {}},
    {"Alt+Up (ESC ESC prefix): dropped whole", "\x1b\x1b[A", {}},

    // --- xterm ---
    {"xterm Up", "\x1b[A", {{key::UP}}},
    {"xterm Down", "\x1b[B", {{key::DOWN}}},
    {"xterm Right", "\x1b[C", {{key::RIGHT}}},
    {"xterm Left", "\x1b[D", {{key::LEFT}}},
    {"xterm Home", "\x1b[H", {{key::HOME}}},
    {"xterm End", "\x1b[F", {{key::END}}},
    {"xterm cursor keys in application mode (SS3)",
     "\x1bOA\x1bOH\x1bOF",
     {{key::UP}, {key::HOME}, {key::END}}},
    {"xterm Shift+Up", "\x1b[1;2A", {{key::UP, S}}},
    {"xterm Shift+Left", "\x1b[1;2D", {{key::LEFT, S}}},
    {"xterm Shift+Right", "\x1b[1;2C", {{key::RIGHT, S}}},
    {"xterm Shift+Home", "\x1b[1;2H", {{key::HOME, S}}},
    {"xterm Ctrl+Right: the BIOS Ctrl word", "\x1b[1;5C", {{0x7400}}},
    {"xterm Ctrl+Shift+Home", "\x1b[1;6H", {{0x7700, S}}},
    {"xterm Ins, Del, PgUp, PgDn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {{key::INS}, {key::DEL}, {key::PGUP}, {key::PGDN}}},
    {"xterm Shift+Ins", "\x1b[2;2~", {{key::INS, S}}},
    {"xterm Shift+Del", "\x1b[3;2~", {{key::DEL, S}}},
    {"xterm Shift+PgDn", "\x1b[6;2~", {{key::PGDN, S}}},
    {"xterm F1..F4 (SS3)",
     "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {{key::F1}, {key::F2}, {key::F3}, {key::F4}}},
    {"xterm F5..F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {{key::F5}, {key::F6}, {key::F7}, {key::F8}, {key::F9}, {key::F10}}},
    {"xterm F11, F12", "\x1b[23~\x1b[24~", {{0x8500}, {0x8600}}},
    {"xterm Shift+F1: the BIOS Shift+F1 word", "\x1b[1;2P", {{0x5400, S}}},
    {"xterm Shift+F9", "\x1b[20;2~", {{0x5C00, S}}},
    {"xterm Alt+F4", "\x1b[1;3S", {{0x6B00}}},
    {"xterm Shift+Tab: the BIOS back-tab word", "\x1b[Z", {{key::BACK_TAB, S}}},
    {"older xterm Shift+F1 (SS3 with modifier)", "\x1bO2P", {{0x5400, S}}},
    {"keypad 5 with Num Lock off", "\x1b[E", {{0x4C00}}},

    // --- vt220 / tmux / screen ---
    {"vt220 F1..F4",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {{key::F1}, {key::F2}, {key::F3}, {key::F4}}},
    {"tmux Home, End", "\x1b[1~\x1b[4~", {{key::HOME}, {key::END}}},
    {"rxvt Home, End", "\x1b[7~\x1b[8~", {{key::HOME}, {key::END}}},
    {"rxvt Shift+Ins", "\x1b[2$", {{key::INS, S}}},
    {"rxvt Shift+Up", "\x1b[a", {{key::UP, S}}},
    {"tmux Shift+Up (S-Up)", "\x1b[1;2A", {{key::UP, S}}},
    {"tmux Shift+Del (S-DC)", "\x1b[3;2~", {{key::DEL, S}}},
    {"Shift+F3 as F13", "\x1b[25~", {{0x5600, S}}},

    // --- Linux console ---
    {"Linux F1..F5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {{key::F1}, {key::F2}, {key::F3}, {key::F4}, {key::F5}}},
    {"Linux Home, Ins, Del, End, PgUp, PgDn",
     "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
     {{key::HOME}, {key::INS}, {key::DEL}, {key::END}, {key::PGUP}, {key::PGDN}}},
    {"Linux keypad 5 with Num Lock off", "\x1b[G", {{0x4C00}}},
    {"Linux unknown bracket key", "\x1b[[Z", {}},

    // --- kitty keyboard protocol (flags 1) ---
    {"kitty Esc", "\x1b[27u", {{key::ESC}}},
    {"kitty Shift+Space", "\x1b[32;2u", {{key::SPACE, S}}},
    {"kitty Shift+Enter", "\x1b[13;2u", {{key::ENTER, S}}},
    {"kitty Ctrl+C", "\x1b[99;5u", {{0x2E03}}},
    {"kitty Shift+a: the capital", "\x1b[97;2u", {{0x1E41, S}}},
    {"kitty Shift+1: the shifted symbol", "\x1b[49;2u", {{0x0221, S}}},
    {"kitty Alt+x", "\x1b[120;3u", {{0x2D00}}},
    {"kitty Shift+Backspace", "\x1b[127;2u", {{key::BACKSPACE, S}}},
    {"kitty Shift+Tab", "\x1b[9;2u", {{key::BACK_TAB, S}}},
    {"kitty Shift+Up", "\x1b[1;2A", {{key::UP, S}}},
    {"kitty F3 (CSI 13~)", "\x1b[13~", {{key::F3}}},
    {"kitty F1, F2, F4 (CSI P, Q, S)", "\x1b[P\x1b[Q\x1b[S", {{key::F1}, {key::F2}, {key::F4}}},
    {"kitty Shift+Ins", "\x1b[2;2~", {{key::INS, S}}},
    {"kitty key repeat counts as a press", "\x1b[32;2:2u", {{key::SPACE, S}}},
    {"kitty key release: dropped", "\x1b[32;2:3u", {}},
    {"kitty modifier-key press (Left Shift): dropped", "\x1b[57441;2u", {}},
    {"kitty Caps Lock bit is no Shift", "\x1b[32;65u", {{key::SPACE}}},
    {"kitty keypad 1, normal mode: the digit", "\x1b[57400;129u", {{0x0231}}},
    {"kitty keypad 2, application keypad", "\x1b[57401;129u", {{0x5032}}, true},
    {"kitty keypad End (Num Lock off)", "\x1b[57424u", {{key::END}}},
    {"kitty keypad Enter", "\x1b[57414u", {{key::ENTER}}},
    {"kitty flags answer: no key", "\x1b[?1u", {}},
    {"kitty Caps Lock with a letter: the capital", "\x1b[97;65u", {{0x1E41}}},
    {"kitty Caps Lock and Shift with a letter: the small letter", "\x1b[97;66u", {{0x1E61, S}}},

    // --- kitty, every key as an escape code with the text it types (flags 1, 8, 16) ---
    {"kitty text: a", "\x1b[97;;97u", {{0x1E61}}},
    {"kitty text: Shift+a", "\x1b[97;2;65u", {{0x1E41, S}}},
    {"kitty text: Caps Lock a", "\x1b[97;65;65u", {{0x1E41}}},
    {"kitty text: Space", "\x1b[32;;32u", {{key::SPACE}}},
    {"kitty text: Shift+Space", "\x1b[32;2;32u", {{key::SPACE, S}}},
    {"kitty text: digit", "\x1b[49;;49u", {{0x0231}}},
    {"kitty text: Shift on a key whose shifted character is a digit (AZERTY)",
     "\x1b[38;2;49u",
     {{0x0231, S}}},
    {"kitty text: Shift+7 typing / (German layout)", "\x1b[55;2;47u", {{0x352F, S}}},
    {"kitty text: UTF-8 letter", "\x1b[233;;233u", {{0x0082}}},
    {"kitty text: first code point of several", "\x1b[101;;101:769u", {{0x1265}}},
    {"kitty Enter, Tab, Backspace, Esc",
     "\x1b[13u\x1b[9u\x1b[127u\x1b[27u",
     {{key::ENTER}, {key::TAB}, {key::BACKSPACE}, {key::ESC}}},
    {"kitty text: Ctrl+C carries no text", "\x1b[99;5u", {{0x2E03}}},
    {"kitty text: keypad 1 with Num Lock, normal mode", "\x1b[57400;129;49u", {{0x0231}}},
    {"kitty text: keypad 1 with Num Lock, application keypad",
     "\x1b[57400;129;49u",
     {{0x4F31}},
     true},
    {"kitty Left Shift pressed: no key", "\x1b[57441;2u", {}},

    // --- xterm modifyOtherKeys (level 2) ---
    {"modifyOtherKeys Shift+Space", "\x1b[27;2;32~", {{key::SPACE, S}}},
    {"modifyOtherKeys Shift+a", "\x1b[27;2;97~", {{0x1E41, S}}},
    {"modifyOtherKeys Shift+A (xterm sends the capital)", "\x1b[27;2;65~", {{0x1E41, S}}},
    {"modifyOtherKeys Shift+!", "\x1b[27;2;33~", {{0x0221, S}}},
    {"modifyOtherKeys Ctrl+C", "\x1b[27;5;99~", {{0x2E03}}},
    {"modifyOtherKeys Shift+Enter", "\x1b[27;2;13~", {{key::ENTER, S}}},
    {"modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", {{0x1C0A}}},
    {"modifyOtherKeys Alt+Tab: dropped", "\x1b[27;3;9~", {}},
    {"modifyOtherKeys in the CSI u form", "\x1b[32;2u", {{key::SPACE, S}}},
    {"modifyOtherKeys Shift+Tab", "\x1b[27;2;9~", {{key::BACK_TAB, S}}},
    // The code is the character typed, Shift already applied: other layouts come out right.
    {"modifyOtherKeys Shift typing 1 (AZERTY)", "\x1b[27;2;49~", {{0x0231, S}}},
    {"modifyOtherKeys Shift typing / (German layout)", "\x1b[27;2;47~", {{0x352F, S}}},

    // --- application keypad (DECKPAM) ---
    {"keypad 0..9, application keypad",
     "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
     {{0x5230},
      {0x4F31},
      {0x5032},
      {0x5133},
      {0x4B34},
      {0x4C35},
      {0x4D36},
      {0x4737},
      {0x4838},
      {0x4939}},
     true},
    {"keypad 1 and 2, normal mode: the plain digits", "\x1bOq\x1bOr", {{0x0231}, {0x0332}}},
    {"keypad Enter, application keypad", "\x1bOM", {{key::ENTER}}, true},
    {"keypad . + - * /, application keypad",
     "\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo",
     {{0x532E}, {0x4E2B}, {0x4A2D}, {0x372A}, {0x352F}},
     true},
    {"keypad + in normal mode", "\x1bOk", {{0x0D2B}}},
    {"Num Lock off: End is End in either mode", "\x1b[4~\x1bOF", {{key::END}, {key::END}}, true},

    // --- answers of the terminal and unknown sequences: swallowed whole ---
    {"device attributes answer", "\x1b[?62;22c", {}},
    {"secondary device attributes", "\x1b[>41;330;0c", {}},
    {"unknown CSI final", "\x1b[5;3z", {}},
    {"unknown tilde number", "\x1b[99~", {}},
    {"bracketed paste marker", "\x1b[200~", {}},
    {"unknown SS3", "\x1bOz", {}},
    {"intermediate byte (DECSCUSR-like)", "\x1b[2 q", {}},
    {"unknown sequence between keys", "a\x1b[1;2;3;4;5;6;7;8;9;10Xb", {{0x1E61}, {0x3062}}},
    {"sequence cut by a control byte", "\x1b[1;\rq", {{key::ENTER}, {0x1071}}},
    {"unfinished CSI at the end: dropped", "\x1b[1;2", {}},
    {"unfinished SS3 at the end: dropped", "\x1bO", {}},
    {"overlong sequence", "\x1b[" + std::string(100, '1') + "~x", {{0x2D78}}},
    // A terminal left in mouse mode by another program reports clicks.
    {"mouse click, old form, then a key", "\x1b[M !!\x1b[M#!!a", {{0x1E61}}},
    {"mouse click, SGR form", "\x1b[<0;10;5M\x1b[<0;10;5m", {}},
    {"mouse click, urxvt form", "\x1b[32;10;5M", {}},
};

}  // namespace

// Both sides go through describe, so the number of keys, their order, words and Shift flags must
// all agree. A failing row does not stop the ones after it.
TEST(KeyDecode, Table) {
    for (const Row& r : ROWS) {
        // Puts the row's name on failures raised inside decode_all as well, which does not know
        // the row it works for.
        SCOPED_TRACE(r.what);
        std::vector<Key> got = decode_all(r.bytes, r.application_keypad);
        EXPECT_EQ(describe(got), describe(r.keys)) << r.what;
    }
}

// Sequences split across reads: each prefix asks for more bytes, and the whole gives the key.
TEST(KeyDecode, SplitSequencesWaitForTheRest) {
    // Each entry is exactly one sequence with nothing after it, so its size is also the length to
    // expect. An empty Key, with word 0, marks a sequence that must be dropped.
    const std::vector<std::pair<std::string, Key>> cases = {
        {"\x1b[1;2A", {key::UP, S}},         // xterm Shift+Up
        {"\x1b[27;2;32~", {key::SPACE, S}},  // modifyOtherKeys Shift+Space
        {"\x1b[57401;129u", {0x0332}},       // kitty keypad 2, normal mode
        {"\x1b[[C", {key::F3}},              // Linux F3
        {"\x1bOq", {0x0231}},                // keypad 1, normal mode
        {"\xc3\xa9", {0x0082}},              // é in UTF-8
        {"\x1b\x1b[A", {}},                  // Alt+Up, dropped
        {"\x1b[M !!", {}},                   // a mouse click, old form, dropped
    };
    for (const auto& [bytes, key] : cases) {
        // The entries have no names, so the expected key labels them; the dropped ones both show
        // as "0000 ".
        SCOPED_TRACE(describe({key}));
        // Runs from one byte to one short of the whole: 1, 2 and 3 bytes for ESC [ [ C. If a
        // prefix were decided early, a sequence arriving in two reads would turn into an Esc key
        // and some typed characters.
        for (size_t n = 1; n < bytes.size(); ++n)
            EXPECT_EQ(decode_key(bytes.substr(0, n), {}, false).kind, Decoded::INCOMPLETE)
                << "prefix of " << n << " bytes";
        // The end of input is still not declared: a whole sequence has to be recognised from its
        // own bytes, without waiting for a pause.
        Decoded d = decode_key(bytes, {}, false);
        // Holds for dropped sequences too. Bytes left over from one, such as the [A of Alt+Up,
        // would be decoded next as typed characters.
        EXPECT_EQ(d.length, bytes.size());
        if (key.word) {
            EXPECT_EQ(d.kind, Decoded::KEY);
            EXPECT_EQ(describe({d.key}), describe({key}));
        } else {
            // Asks for IGNORED itself, not just for anything but a key: INCOMPLETE would leave the
            // reader waiting for bytes that do not come.
            EXPECT_EQ(d.kind, Decoded::IGNORED);
        }
    }
}

TEST(KeyDecode, SequencesWithMoreParametersThanKeptAreReadWhole) {
    // Forty parameters, ended by rxvt's "$" and by an ordinary final byte, in SS3 and CSI.
    const std::string many(40, ';');
    // Adding a literal to a std::string makes each element a std::string, so the braces form a
    // list of one type, which lives as long as the loop.
    for (const std::string& seq : {"\x1bO" + many + "$;1", "\x1bO" + many + "2P",
                                   "\x1b[" + many + "2~", "\x1b[" + many + "$"}) {
        // With the end declared the decoder must settle each input. Which kind it settles on is
        // left open; only the rules that a reading loop depends on are checked.
        Decoded d = decode_key(seq, {}, true);
        EXPECT_NE(d.kind, Decoded::INCOMPLETE);
        EXPECT_GT(d.length, 0u);
        // At most the size, not equal to it: the first input has ";1" after its "$", which may be
        // left for the next call. A length beyond the input would make a caller drop bytes it does
        // not have.
        EXPECT_LE(d.length, seq.size());
    }
}

// The byte 0x1B is both the Esc key and the start of every escape sequence, so alone it is
// undecided until the caller says that nothing follows.
TEST(KeyDecode, LoneEscWaitsOnlyForTheEndOfInput) {
    EXPECT_EQ(decode_key("\x1b", {}, false).kind, Decoded::INCOMPLETE);
    Decoded d = decode_key("\x1b", {}, true);
    EXPECT_EQ(d.kind, Decoded::KEY);
    EXPECT_EQ(d.key.word, key::ESC);
    EXPECT_EQ(d.length, 1u);
    // Esc followed at once by a sequence: the Esc key, then the sequence on its own.
    d = decode_key("\x1b\x1b[B", {}, false);
    // The first ESC counts as the Alt prefix of the cursor key after it, so the whole is one
    // dropped key and no Esc comes out.
    EXPECT_EQ(d.kind, Decoded::IGNORED) << "Alt+Down";
    // Here no sequence begins after the second ESC, so only the first is taken, as the Esc key.
    // The length of 1 leaves ESC x for the next call, where ESC before a letter means Alt.
    d = decode_key("\x1b\x1bx", {}, false);
    EXPECT_EQ(d.kind, Decoded::KEY);
    EXPECT_EQ(d.key.word, key::ESC);
    EXPECT_EQ(d.length, 1u);
}

// The table shows only that answers give no key, since decode_all discards their kind. The kind is
// what tells a caller which answer came, so it is checked here.
TEST(KeyDecode, TerminalAnswersAreReported) {
    Decoded k = decode_key("\x1b[?1u", {}, false);
    EXPECT_EQ(k.kind, Decoded::KITTY_REPLY);
    EXPECT_EQ(k.length, 5u);
    // The X is input that follows the answer. The length must stop at the final c: ESC [ ? 6 2 ; 2
    // 2 c is 9 bytes.
    Decoded da = decode_key("\x1b[?62;22cX", {}, false);
    EXPECT_EQ(da.kind, Decoded::DEVICE_ATTRIBUTES);
    EXPECT_EQ(da.length, 9u);
}

// The Linux console tells Num Lock apart by these words: every keypad digit and "." of the
// application keypad is one, nothing of the main keyboard is.
TEST(KeyDecode, KeypadWordsWithNumLock) {
    // A std::string rather than the bare literal, because a loop over a literal would also visit
    // its closing NUL. The letters p to y are the digits 0 to 9, and n is the point.
    for (char f : std::string("pqrstuvwxyn")) {
        // Application mode is needed: in normal mode ESC O q gives 0x0231, the word of the main
        // keyboard's 1, which has to be refused below. In this mode it gives 0x4F31, told apart by
        // its scan code.
        Decoded d = decode_key(std::string("\x1bO") + f, {true}, true);
        EXPECT_TRUE(platform::is_keypad_numlock_word(d.key.word)) << f;
    }
    // The casts give the two numbers the type of the key constants, as a braced list in a loop
    // needs a single type. 0x0231 and 0x342E are the main keyboard's 1 and point.
    for (uint16_t word : {uint16_t{0x0231}, uint16_t{0x342E}, key::END, key::DEL, key::ENTER})
        EXPECT_FALSE(platform::is_keypad_numlock_word(word)) << std::hex << word;
}
