// SPDX-License-Identifier: GPL-3.0-or-later
// The calls the console backend makes on the Windows console, behind one small interface: the
// real console in the program, a console of their own in the tests, which hand over input
// records and look at the waits the backend makes and the cells it writes.
#pragma once

#include <windows.h>

#include <cstddef>

namespace platform::win {

class ConsoleIo {
public:
    virtual ~ConsoleIo() = default;
    // The handle a wait for input is made on.
    virtual HANDLE input_handle() = 0;
    // WaitForMultipleObjects over `handles` (the input handle among them), for any one.
    virtual DWORD wait(DWORD count, const HANDLE* handles, DWORD timeout_ms) = 0;
    // Takes the input records that are there, without waiting; false when the console
    // cannot be read (it has gone).
    virtual bool read_input(INPUT_RECORD* records, DWORD max, DWORD& got) = 0;
    // The size of the window, in cells.
    virtual COORD window_size() = 0;
    // Asks the console for a window of at least `size` cells, as far as it allows: the classic
    // console window grows, up to what fits on the display; Windows Terminal keeps its own
    // size. window_size() tells what came of it.
    virtual void ask_for_size(COORD size) { (void)size; }
    // Writes the rectangle `area` of `cells` (of `size` cells) to the same place on the screen.
    virtual void write_cells(const CHAR_INFO* cells, COORD size, SMALL_RECT area) = 0;
    // Places the cursor and gives it its shape (`percent` of the cell filled) or hides it.
    virtual void set_cursor(COORD at, DWORD percent, bool visible) = 0;
    virtual void bell() = 0;
};

}  // namespace platform::win
