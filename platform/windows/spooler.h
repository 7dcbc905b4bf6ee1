// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows print spooler as the printer needs it: the default printer, its state, and one
// raw job. It sits behind a seam that a test fills, since a machine under test may have no
// printer at all; the bytes a job hands over and what a printer's state says are worked out
// here.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace printer::win {

class Spooler {
public:
    virtual ~Spooler() = default;
    // The default printer's name; "" when Windows has none.
    virtual std::string default_printer() const = 0;
    // The printer's status and attributes (PRINTER_STATUS_..., PRINTER_ATTRIBUTE_...); false
    // with the Windows error when it cannot be opened or asked.
    virtual bool state(const std::string& name, DWORD& status, DWORD& attributes,
                       DWORD& error) const = 0;
    // How long the state may take to come before the printer is taken as not ready: a network
    // printer that cannot be reached keeps the spooler from answering for minutes.
    virtual DWORD state_time_limit_ms() const { return 5000; }
    // Hands `bytes` to the printer as one raw document called `title`: 0 when it is printed,
    // else the Windows error. When `given_up` is set before the document is complete, the
    // document is taken back instead (nothing of it prints).
    virtual DWORD print_raw(const std::string& name, const std::string& title,
                            const std::string& bytes, const std::atomic<bool>& given_up) const = 0;
};

// The system's spooler (winspool), unless a test has put in its own.
const Spooler& spooler();
// The spooler's state() asked on a thread of its own, waited for at most its time limit: false
// with ERROR_TIMEOUT when no answer came in time (the question is left to end on its own).
bool state_in_time(const std::string& name, DWORD& status, DWORD& attributes, DWORD& error);
// A test's spooler; nullptr puts back the system's. It must outlive its use.
void set_spooler(const Spooler* s);

// What the printer gets of a job's text (the system's UTF-8 with line feeds): the DOS
// program's own form, CP437 bytes with CR LF line ends and the form feed as it is; a character
// CP437 has not becomes "?".
std::string printer_bytes(const std::string& text);
// What the system's text files get: the same UTF-8, with CR LF line ends.
std::string text_file_bytes(const std::string& text);
// Why the printer cannot take a job now, for the user ("" when it can), and the status bits
// of the printer port that its state stands for.
std::string state_reason(const std::string& name, DWORD status, DWORD attributes, int& bits);

}  // namespace printer::win
