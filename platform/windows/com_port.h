// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of a COM port on Windows that are worked out rather than asked of the system: the
// name a port is opened by, the line settings and time-outs of a transfer, and what a failed
// open tells the user. The open itself goes through a seam a test can fill, since under Wine a
// second program may open a port that is already open (Windows refuses it).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace serial::win {

// The name CreateFile takes for a port: "COM7", "com7" and "COM7:" are "\\.\COM7" (COM10 and
// up are reached only so); a name that already begins with "\\.\" and any other name stay as
// they are.
std::wstring device_name(const std::string& port);
// The number of a COM port's name (7 for "COM7", "\\.\COM7"), 0 when it names none (COM1 to
// COM256).
int com_number(const std::string& name);

// The driver's settings `dcb` made those of the radio's line: `baud` (9600 or 2400), 8 data
// bits, no parity, 1 stop bit, binary, no flow control of either kind, no character
// replaced or dropped, DTR and RTS raised, and reads and writes ended by a receive error
// until it is fetched.
DCB line_settings(DCB dcb, int baud);
// The time-outs for a read that returns what has come at once, or waits up to `read_ms` for a
// first byte (0: does not wait), and for a write that may take `write_ms` beyond its bytes'
// own time on the line at `baud`.
COMMTIMEOUTS time_outs(int read_ms, int write_ms, int baud);

// The error number a failed open stands for (EBUSY for a port another program has, ENOENT for
// none of that name), and what the user reads: "COM3: <reason> (<hint>)". A missing port
// lists the ports there are.
int open_errno(DWORD error);
std::string open_failure(const std::string& port, DWORD error,
                         const std::vector<std::string>& ports_here);

// The open: CreateFileW for reading and writing, not shared (a COM port is one program's at a
// time). A test puts in its own, which returns INVALID_HANDLE_VALUE with the error of its choice
// set; nullptr puts back the system's.
using Opener = HANDLE (*)(const wchar_t* name);
void set_opener(Opener opener);

}  // namespace serial::win
