// SPDX-License-Identifier: GPL-3.0-or-later
#include "trans/transfer_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "edit.h"
#include "helpsys/helpsys.h"
#include "platform/com_ports.h"
#include "platform/cp437.h"
#include "platform/serial.h"
#include "trans/open_error_lines.h"
#include "trans/trans.h"

namespace {

FuncLabels& FUNC = UNDOFUNC;

bool is_cancel(uint16_t k) {
    return k == key::ESC || k == key::F4;
}

// A prompt: waits for the space bar; F1 shows help. False when the user cancelled.
bool wait_space(const TransferKind& kind) {
    for (;;) {
        uint16_t k = wait_key();
        if (is_cancel(k)) return false;
        if (k == key::F1)
            dsp_help(kind.help_key);
        else if ((k & 0xFF) == 0x20)
            return true;
    }
}

// When the port could not be opened at all, the user learns why: the device, the system's
// reason and a hint, on the window's last lines, below the message box that follows.
void show_open_error() {
    const char* why = rs232c_open_error();
    if (!*why) return;
    std::vector<std::string> lines = open_error_lines(why, rs232c_open_error_path(), 68);
    int y = lines.size() == 1 ? 11 : 10;
    for (const std::string& line : lines) {
        con::gotoxy(1, y++);
        con::put_cells(platform::screen_cells(line));  // the device's name and the system's words
    }
}

enum class LineOpening { open, cancelled, failed };

// The line error of an opening that failed, once the line is let go: the box waits for the
// user, and the line is no longer this transfer's.
LineOpening opening_failed() {
    rs232c_release();
    clone_error();
    return LineOpening::failed;
}

// What went wrong goes into `why`, as the transfer log words it.
LineOpening open_line(std::string& why) {
    int16_t len = 0;
    uint8_t data = 0;
    rs232c_len(&len);
    if (len > 0) rs232c_rx(&data);
    if (rs232c_init() != 0) {
        // The log names the device in a field of its own.
        std::string error = rs232c_open_error(), path = rs232c_open_error_path();
        if (error.compare(0, path.size() + 2, path + ": ") == 0) error.erase(0, path.size() + 2);
        // Opened, but the radio's DSR is missing (or the device went away).
        why = error.empty() ? "no radio: DSR is missing (is the radio on, and the cable "
                              "plugged in?)"
                            : "cannot open: " + error;
        show_open_error();
        return opening_failed();
    }
    why = "line error";
    if (rs232c_len(&len) != 0) return opening_failed();
    for (; len > 0; --len) {
        if (rs232c_rx(&data) != 0) return opening_failed();
        if (is_cancel(scan_key())) return LineOpening::cancelled;
    }
    return LineOpening::open;
}

}  // namespace

void dialog_text(const char* text) {
    con::cputs(text);
    present_screen();
}

bool show_progress(const radio::Event& event) {
    switch (event.step) {
        case radio::Step::sending:
        case radio::Step::taken:
            dialog_text(".");
            break;
        case radio::Step::rejected:
            dialog_text("x");
            break;
        default:
            break;
    }
    return true;
}

void report_failure(const radio::Result& result) {
    switch (result.outcome) {
        case radio::Outcome::done:
        case radio::Outcome::cancelled:
            break;
        case radio::Outcome::wrong_radio:
            check_box("Wrong Radio!", 0);
            break;
        case radio::Outcome::bad_label:
            check_box(
                "Unable to use data in received data. Interrupting converion process of the "
                "channel data.",
                0);
            break;
        default: {  // the line, no identity, a refused block, a read that did not go on
            // A program that reads the line without taking the lock (a cat left running, a
            // modem manager probing) takes the radio's bytes: the failure is its doing.
            std::string others = serial::programs_in_the_way(platform::com_device(RSCOMPORT + 1));
            std::string note = "The port is also open in " + others + ".";
            clone_error(others.empty() ? nullptr : note.c_str());
            break;
        }
    }
}

void end_transfer(SavedText area) {
    rs232c_release();
    load_text(std::move(area));
    flush_keys();
}

SavedText open_transfer(const TransferKind& kind, const char* direction) {
    SavedText area = titled_box(6, 9, 75, 21, 9, kind.title);
    con::gotoxy(58, 9);
    con::cprintf("[COM%d:%sbps]", RSCOMPORT + 1, RSSPEED == 0 ? "9600" : "2400");
    dsp_funckey(FUNC);
    con::window(7, 10, 74, 20);
    con::gotoxy(1, 1);

    if (kind.write)
        set_clone_buff(CLONEBUFF);
    else
        std::memset(CLONEBUFF, 0, CLONE_SIZE);
    flush_keys();

    con::cputs(
        " Connect one end of the interface cable(LNK-7) to the radio,\r\n"
        " the other end to COM port of your PC, and turn on the radio.\r\n"
        " Then press the space bar on PC.\r\n\r\n");
    if (!wait_space(kind)) {
        end_transfer(std::move(area));
        return nullptr;
    }
    std::string why;
    LineOpening opening = open_line(why);
    if (opening != LineOpening::open) {
        if (opening == LineOpening::failed) keep_failed_opening(direction, why);
        end_transfer(std::move(area));
        return nullptr;
    }
    con::cputs(" Press the space bar again.\r\n\r\n");
    if (!wait_space(kind)) {
        end_transfer(std::move(area));
        return nullptr;
    }
    dialog_text(kind.working);
    return area;
}
