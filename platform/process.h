// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own process and its standard streams, as a command-line program sees them: its
// number, whether a stream is a terminal (a console on Windows), bytes through standard input
// and output as they are, and the last words of a program ended from outside.
#pragma once

namespace platform {

int process_id();

enum class Stream { input, output, error };
// True when the stream is a terminal (on Windows a console), not a file or a pipe.
bool is_terminal(Stream stream);

// Standard input and output carry the bytes as they are (Windows would turn LF into CR LF and
// stop at Ctrl+Z): called once at the start of a program whose output is data.
void binary_standard_streams();

// Calls `last_words` when the program is ended from outside or by a fault of its own (on Unix a
// signal whose default ends it; on Windows Ctrl+C, Ctrl+Break or the console's window closed,
// and a crash), then lets the end take its course. `last_words` does only what is safe there:
// write_error_now, give back a serial port.
void on_end_from_outside(void (*last_words)());

// Writes `text` to standard error at once, in one system call: safe in such last words.
void write_error_now(const char* text);

}  // namespace platform
