// SPDX-License-Identifier: GPL-3.0-or-later
// IBMPCSYS: the console primitives every screen is built from (title screen, cursor shape,
// label bar, key polling, boxes, saving and restoring screen areas), the message and
// confirmation box, and the serial port driver.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "platform/screen.h"

// The attributes of the system.
constexpr int ATTR_NORMAL = 0x07;
constexpr int ATTR_REVERSE = 0x70;
constexpr int ATTR_BRIGHT = 0x0F;

// The maker's notice of the title screen and of line 2 of the channel screen.
inline constexpr const char NOTICE_TEXT[] = "Corvane FM transceiver programming";

// The screen line of the function-key label bar.
constexpr int LABEL_BAR_LINE = 25;

// A function-key label set: four labels of (at least) 18 characters for F1..F4.
using FuncLabels = const char* const[4];

// --- function-key labels and the label sets several screens show ---
// Each label text is written once here; a screen's own set is made of these.
inline constexpr char F1_NONE[] = "F1/               ";
inline constexpr char F2_NONE[] = "F2/               ";
inline constexpr char F3_NONE[] = "F3/               ";
inline constexpr char F4_NONE[] = "F4/               ";
inline constexpr char F1_HELP_INFO[] = "F1/Help Info      ";
inline constexpr char F2_CANCEL[] = "F2/Cancel         ";
inline constexpr char F3_CANCEL[] = "F3/Cancel         ";
inline constexpr char F4_CANCEL[] = "F4/Cancel         ";
inline constexpr char F4_RETURN_EDITOR[] = "F4/Return Editor  ";
// While a value is typed into a field or picked from a pop-up list: help and cancel.
extern FuncLabels UNDOFUNC;
// The pop-up screens left with F4 (options, auto dialer): help and return.
extern FuncLabels RETURN_LABELS;
// No key has an action (the message box, the hex dump).
extern FuncLabels BLANK_LABELS;

// --- console primitives ---
void startup_title();
void cursor_disp(int flag);
void dsp_funckey(const char* const func[4]);
uint16_t scan_key();
int shift_key();
void dsp_box(int x1, int y1, int x2, int y2, int col, int sub);

// A saved screen area: where it was (widened by a column on each side), the console state,
// then its cells, two bytes each.
struct save_loc {
    uint8_t x1, y1, x2, y2;
    int16_t curmode;
};
struct SavedArea {
    save_loc loc;
    con::text_info info;
    std::vector<uint8_t> cells;
};
// The handle of a saved area, null when there was no memory for it. The area is freed once,
// by load_text or wherever the handle is dropped.
using SavedText = std::unique_ptr<SavedArea>;
SavedText save_text(int x1, int y1, int x2, int y2);
// Puts back what the handle saved (nothing for null) and frees it.
void load_text(SavedText buff);
// Saves the label bar, for a dialog that shows its own labels and gives the bar back after.
SavedText save_label_bar();
// What every pop-up does first: saves the rectangle, draws a single-frame box over it in the
// reverse attribute and writes `title` on its top edge from column `title_x`. Returns the saved
// area for load_text.
SavedText titled_box(int x1, int y1, int x2, int y2, int title_x, const char* title);

// Private to the console module, visible for its tests.
void title_put(int lcy, const char* mes);
void setcursor(uint16_t mode);
void text_xycheck(int* x1, int* y1, int* x2, int* y2);
int16_t cursor_display();  // CURSOR_DISPLAY
void reset_console_state();

// What every dialog does: empty the keyboard buffer, then wait for one key.
void flush_keys();
uint16_t wait_key();
// Shows what has been written at once, without waiting for the next key (the progress of a
// transfer, which waits on the line).
void present_screen();

// --- the terminal the console is shown on ---
// What the process can still allocate, in bytes (before the console is opened, too).
unsigned long free_memory();
// Takes over the terminal and shows the console on it: nullptr, or why the terminal cannot
// show it (a line for the user, without the program's name).
const char* open_console();
// Shows the last screen and gives the terminal back as it was found.
void close_console();
// `hook` runs once before the program is ended from outside (hang-up, SIGTERM).
void on_forced_end(void (*hook)());
// Drops every key typed and not yet taken.
void discard_typed_keys();

// --- message and confirmation box ---
// The texts are the system's text (a message may name a file): every character is shown as
// its glyph (platform/cp437.h), and none moves the cursor.
int check_box(const char* str, int code);
// The same box with a note in its own lines under the message (why the printer is not
// ready, say), the box widened for it where needed. Without a note it is check_box.
int check_box_note(const char* str, const char* note, int code);
// The box as a notice while the program works on: drawn with its label set and left standing,
// without buttons, until close_notice puts back what it covered.
struct Notice {
    SavedText bar, area;  // the label bar and the area under the box
};
Notice open_notice(const char* str, const char* const labels[4]);
void close_notice(Notice notice);

// --- printer ---
// The printer device as the printouts use it: a job for the printer set up (null when there
// is none), handed over while a notice says so; Esc or F4 gives up, and a command that takes
// longer than its time limit is ended.
namespace printer {
struct Job;
using JobHandle = std::unique_ptr<Job>;
}  // namespace printer
printer::JobHandle prn_open();
// PRN_PRINTED, PRN_FAILED (then prn_failure() says why) or PRN_CANCELLED.
constexpr int PRN_PRINTED = 0, PRN_FAILED = 1, PRN_CANCELLED = 2;
int prn_close(printer::JobHandle job);
const std::string& prn_failure();

// --- serial port driver ---
int rs232c_init();
int rs232c_len(int16_t* len);
int rs232c_tx(uint8_t data);
int rs232c_rx(uint8_t* data);
// Sends `len` bytes in one go (a block and its checksum): 0 when they all went out, 1 when
// not, as rs232c_tx.
int rs232c_tx_block(const uint8_t* data, int len);
// Drops what has been sent and has not gone out on the line yet (after a fault).
void rs232c_tx_drop();
// Why the port could not be opened the last time ("<path>: <reason> (<hint>)"), or "".
const char* rs232c_open_error();
// The device that open was for (the <path> of the text above).
const char* rs232c_open_error_path();
// Closes the port (the program's end, tests); the next call opens it again.
void rs232c_close();
// Lets the port go at the end of a transfer: it stays open (DTR and RTS up), but unlocked and
// out of exclusive mode until the next call takes it again.
void rs232c_release();
