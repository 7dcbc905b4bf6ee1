// SPDX-License-Identifier: GPL-3.0-or-later
// TRANS: the clone image and its conversion, the clone transfer with the radio, the channel
// data file, the change tracking and the hex dump of the image.
#pragma once

#include <cstdint>
#include <string>

#include "radio/data_file.h"
#include "radio/protocol.h"
#include "radio/tables.h"

// --- clone image ---
// The channel steps 5, 10, 12.5, 15, 20, 25 and 30 kHz as the image stores them, by TUSTEP,
// and the 50 CTCSS tones, by a channel's tone index: the radio layer's tables.
using radio::CH_STEP_COUNT;
using radio::CH_STEP_TBL;
using radio::TONE_CODE_COUNT;
using radio::TONE_CODE_TBL;
// Builds the 1688-byte image at bufftop from the channel, dialer, option, factory and
// alignment tables.
void set_clone_buff(uint8_t* bufftop);
// Spreads the 1688-byte image at bufftop into the tables; values out of range are limited or
// replaced, so every image is taken. The image is not changed.
void get_clone_buff(const uint8_t* bufftop);

// --- change tracking ---
// Takes the snapshot of the present tables that later comparisons are made against.
void set_chg_buff();
// 1 when the present tables differ from the snapshot, else 0.
int16_t check_chg_buff();

// --- hex dump ---
// Shows the working image CLONEBUFF as hexadecimal bytes with a sum per line, 16 lines of 16
// bytes from offset `off` (0 to 1440), until a key other than Up, Down, PgUp and PgDn.
void data_dump();
// Draws line y (0 to 15) of the dump whose top line shows offset `off`.
void data_dump_line(int y, int off);
// Draws the 16 lines of the dump whose top line shows offset `off`.
void data_dump_all(int off);

// --- channel data file ---
// Loads a channel data file chosen in the file selector (flag not 0: EDITNAME is offered as
// it stands, as at start-up). 0 = loaded; 1 = cancelled or declined.
int16_t disk_load(int16_t flag);
// Saves the tables to a file the user names.
void disk_save();
// When the tables hold unsaved changes, writes them as a data file beside EDITNAME with
// ".save" added (".save.1", ".save.2" ... when that exists; never overwriting). For the end
// of the program that the user did not ask for (hang-up, SIGTERM). Coming in the middle of a
// save (the quit watchdog ends a program stuck in one), it writes nothing once the save has
// put its file in place, and otherwise takes the save's unfinished file away.
void emergency_save();
// Tells the emergency save that a save of the tables is under way (until it has been noted as
// done, or has failed).
void save_under_way(bool on);

// The channel data file: the radio's identity, the 1688-byte image, and the complement of
// the image's byte sum.
constexpr int DATA_FILE_SIZE = radio::DATA_FILE_SIZE;
// Builds the file's bytes around an image.
void build_data_file(const uint8_t* image, uint8_t* file);
// Tests a file's bytes: 0 = usable, and the image copied out; 1 = wrong length or identity,
// image untouched; 2 = wrong checksum, the image copied out all the same.
int data_file_image(const uint8_t* file, long long len, uint8_t* image);

// --- clone transfer with the radio ---
// Writes the tables into the radio: mode 0 the option, channel and dialer blocks; any other
// mode the alignment and factory blocks first. 0 = written; 1 = cancelled or failed (reported).
int16_t send_clone(int16_t mode);
// Reads the radio's image into the tables. 0 = read and taken; 1 = cancelled, failed, or the
// user kept the unsaved data.
int16_t read_clone();
// Sends one byte and takes its echo: 0 = done; 1 = line error, already reported.
int16_t send_data1b(uint8_t txd);
// Receives one byte: 0 = received; -1 = nothing came (time-out or line error), not reported.
int16_t read_data1b(uint8_t* rxd);
// Shows "Error in RS232C line. Data transfer unabled.".
void clone_error();
// The same box with a note under the message (what is in the way of the line), or none.
void clone_error(const char* note);
// After a transfer that reached the radio: the line in the transfer log and, with the image of
// a read that succeeded, its backup (radio/transfer_record.h). `direction` is "read", "write"
// or "write-factory". Shows nothing.
void keep_transfer(const char* direction, const radio::Result& result, const uint8_t* image);
// The line of a transfer that ended before the radio was reached: the port would not open.
void keep_failed_opening(const char* direction, const std::string& why);
