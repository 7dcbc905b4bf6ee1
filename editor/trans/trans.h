// TRANS: the clone image and its conversion, the clone transfer with the radio, the channel
// data file, the change tracking and the hex dump of the image.
#pragma once

#include <cstdint>

// --- change tracking ---
// Takes the snapshot of the present tables that later comparisons are made against.
void set_chg_buff();
// 1 when the present tables differ from the snapshot, else 0.
int16_t check_chg_buff();

// --- hex dump ---
// Shows the working image as hexadecimal bytes until a key other than the scrolling keys.
void data_dump();

// --- channel data file ---
// Loads a channel data file chosen in the file selector (flag not 0: EDITNAME is offered as
// it stands, as at start-up). 0 = loaded; 1 = cancelled or declined.
int16_t disk_load(int16_t flag);
// Saves the tables to a file the user names.
void disk_save();

// --- clone transfer with the radio ---
// Writes the tables into the radio (mode 1 adds the alignment and factory blocks).
// 0 = written; 1 = cancelled or failed (reported).
int16_t send_clone(int16_t mode);
// Reads the radio's image into the tables. 0 = read and taken; 1 = cancelled or failed.
int16_t read_clone();
