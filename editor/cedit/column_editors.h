// What the editors of the channel screen's columns (declared in cedit.h) share: frequency entry,
// tones and squelch, and the flags, power, PTT ID and priority channel. Each column editor takes
// the key word and the cursor's screen row and top row, and acts on the channel in row cmdo + cmdy.
#pragma once

#include <cstdint>

// --- frequency entry ---
int edit_freqin(const char* help, int32_t* freq, int lcx, int lcy, uint16_t key);

// --- tones and squelch ---
int mach_tonecode(const char* strcode, int oldcode);
int edit_ctcss(const char* help, int* tcode, int lcx, int lcy, uint16_t key, int orgcode);

// --- flags, power, PTT ID and priority channel ---
void edit_delete_off(int cmdy, int cmdo);
void edit_del_inh_off(int cmdy, int cmdo);
void edit_del_pri(int cmdy, int cmdo);
int sel_pri_ch(int cmdy, int cmdo);

// The label set of every open entry field and pop-up list of the columns.
extern const char* const CANCEL_LABELS[4];
