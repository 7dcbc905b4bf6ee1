// SPDX-License-Identifier: GPL-3.0-or-later
// Before windows.h, whose STATUS_TIMEOUT (a status of the system's waits) would stand for the
// printer port's.
#include "platform/printer.h"
// clang-format off
#include "platform/windows/spooler.h"
#include <winspool.h>
// clang-format on

#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/windows/detached.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace printer::win {

namespace {

using platform::win::narrow;
using platform::win::wide;
using Printer = platform::win::Owned<ClosePrinter>;

// The printer `name` opened, or none with the Windows error in `error`.
Printer open_printer(const std::string& name, DWORD& error) {
    // OpenPrinterW takes a pointer to writable text, so the name needs a buffer of its own rather
    // than a temporary.
    std::wstring w = wide(name);
    HANDLE h = nullptr;
    if (!OpenPrinterW(w.data(), &h, nullptr)) {
        error = GetLastError();
        return Printer();
    }
    error = 0;
    return Printer(h);
}

// It holds no state, and a call about a named printer opens its own handle and closes it on every
// way out. That lets state() run on another thread beside other calls.
class SystemSpooler : public Spooler {
public:
    std::string default_printer() const override {
        DWORD n = 0;
        // Called without a buffer this fails on purpose and only sets n to the characters needed,
        // the closing null included; n stays 0 when there is no default printer.
        GetDefaultPrinterW(nullptr, &n);
        if (n == 0) return "";
        std::vector<wchar_t> name(n);
        if (!GetDefaultPrinterW(name.data(), &n)) return "";
        return narrow(name.data(), wcslen(name.data()));
    }

    bool state(const std::string& name, DWORD& status, DWORD& attributes,
               DWORD& error) const override {
        Printer printer = open_printer(name, error);
        if (!printer) return false;
        DWORD need = 0;
        // The first call only asks for the size: the structure's strings lie behind it in the same
        // buffer, so sizeof would be too small.
        GetPrinterW(printer.get(), 2, nullptr, 0, &need);
        std::vector<BYTE> buf(need ? need : 1);
        bool ok = need && GetPrinterW(printer.get(), 2, buf.data(), need, &need);
        error = ok ? 0 : GetLastError();
        if (ok) {
            // info points into buf, so the two numbers are copied out before buf goes. On failure
            // the caller's status and attributes stay untouched.
            auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
            status = info->Status;
            attributes = info->Attributes;
        }
        return ok;
    }

    DWORD print_raw(const std::string& name, const std::string& title, const std::string& bytes,
                    const std::atomic<bool>& given_up) const override {
        DWORD error = 0;
        Printer printer = open_printer(name, error);
        if (!printer) return error;
        std::wstring doc_name = wide(title);
        wchar_t raw[] = L"RAW";  // the bytes as they are, past the printer's driver
        DOC_INFO_1W doc{doc_name.data(), nullptr, raw};
        // A job number of 0 means that no document was begun, so there is nothing to end or abort.
        if (StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE*>(&doc)) == 0)
            return GetLastError();
        bool page = StartPagePrinter(printer.get()) != 0;
        DWORD done = 0;
        // One write may take less than it was offered: of 10000 bytes with 4096 taken, the next
        // round offers 5904. given_up is looked at between writes, so a write under way finishes
        // first.
        while (!error && done < bytes.size() && !given_up) {
            DWORD n = 0;
            if (!WritePrinter(printer.get(), const_cast<char*>(bytes.data() + done),
                              static_cast<DWORD>(bytes.size() - done), &n) ||
                n == 0)
                error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
            done += n;
        }
        if (page) EndPagePrinter(printer.get());
        // given_up is read again here, so a job given up after its last byte is still aborted.
        // With no failed write the result is then 0 as well.
        if (error || given_up)
            AbortPrinter(printer.get());  // the document goes, unprinted
        else if (!EndDocPrinter(printer.get()))
            error = GetLastError();
        return error;
    }
};

const SystemSpooler SYSTEM_SPOOLER;
const Spooler* SPOOLER = &SYSTEM_SPOOLER;

// The next character of UTF-8 text at `i` (moved past it); U+FFFD for a byte that begins none.
char32_t next_character(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // A byte from 0x80 to 0xBF only continues a character, so it gives -1 here.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. C3 A9 gives 3, then 3 * 64 + 0x29 = U+00E9.
    char32_t u = c & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        // The byte that does not fit is not consumed: C3 41 gives U+FFFD, and the next call reads
        // the 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return u;
}

}  // namespace

const Spooler& spooler() {
    return *SPOOLER;
}

void set_spooler(const Spooler* s) {
    // The pointer is neither owned nor locked. A question that timed out may still be using the
    // former spooler.
    SPOOLER = s ? s : &SYSTEM_SPOOLER;
}

namespace {

// One question of a printer's state, shared by the thread that asks it and the one that waits.
struct StateQuestion {
    std::string name;
    DWORD status = 0, attributes = 0, error = 0;
    bool answered = false;
    platform::win::Handle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

}  // namespace

bool state_in_time(const std::string& name, DWORD& status, DWORD& attributes, DWORD& error) {
    const Spooler& asked = spooler();
    // The thread and the waiter share ownership, because after a time-out the thread still writes
    // its answer. It must never write to the caller's references, which may be gone by then.
    auto q = std::make_shared<StateQuestion>();
    q->name = name;
    if (!q->done) return asked.state(name, status, attributes, error);
    if (!platform::win::start_detached([q, &asked] {
            q->answered = asked.state(q->name, q->status, q->attributes, q->error);
            SetEvent(q->done.get());
        }))
        return asked.state(name, status, attributes, error);  // no thread to spare: ask here
    if (WaitForSingleObject(q->done.get(), asked.state_time_limit_ms()) != WAIT_OBJECT_0) {
        error = ERROR_TIMEOUT;
        return false;
    }
    // The answer is read only after the event is set, when the thread has finished writing it.
    status = q->status;
    attributes = q->attributes;
    error = q->error;
    return q->answered;
}

std::string printer_bytes(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (size_t i = 0; i < text.size();) {
        char32_t u = next_character(text, i);
        // The text must have bare line feeds: a carriage return already there passes through, so
        // CR LF would become CR CR LF.
        if (u == U'\n') {
            out += "\r\n";
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            int c = platform::cp437_from_unicode(u);
            out += c >= 0x80 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

std::string text_file_bytes(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals a line
    // feed.
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string state_reason(const std::string& name, DWORD status, DWORD attributes, int& bits) {
    const std::string printer = "The printer " + name;
    // The first test that matches decides both text and bits, so the order is a ranking: a printer
    // both paused and out of paper is reported as paused, with bits 0.
    bits = STATUS_SELECTED;
    if (status & PRINTER_STATUS_PAUSED) {
        bits = 0;
        return printer + " is paused (Printers & scanners: open its queue and resume it)";
    }
    if ((status & PRINTER_STATUS_OFFLINE) || (attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE)) {
        bits = 0;
        return printer +
               " is offline (switch it on, or clear \"Use printer offline\" in its "
               "queue)";
    }
    if (status & (PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_PAPER_PROBLEM)) {
        bits |= STATUS_OUT_OF_PAPER;
        return printer + " is out of paper";
    }
    if (status & PRINTER_STATUS_PAPER_JAM) {
        bits |= STATUS_IO_ERROR;
        return printer + " has a paper jam";
    }
    if (status & PRINTER_STATUS_DOOR_OPEN) {
        bits |= STATUS_IO_ERROR;
        return printer + " has a door open";
    }
    if (status & (PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_PENDING_DELETION)) {
        bits = 0;
        return printer + " is not available";
    }
    // The general error comes last, so that a printer which also names a cause, such as a paper
    // jam, is reported with that cause.
    if (status & (PRINTER_STATUS_ERROR | PRINTER_STATUS_USER_INTERVENTION |
                  PRINTER_STATUS_NO_TONER | PRINTER_STATUS_OUTPUT_BIN_FULL)) {
        bits |= STATUS_IO_ERROR;
        return printer + " reports an error (its queue in Printers & scanners says which)";
    }
    // Other status flags, such as printing or low toner, do not hold a job back; bits is then
    // STATUS_SELECTED alone.
    return "";
}

}  // namespace printer::win
