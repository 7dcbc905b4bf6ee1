// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer dialog both directions share: the box, the two prompts, the opening of the
// line, what the dialog shows of the clone protocol's progress and results, and the way a
// transfer ends. The protocol itself is the radio layer's (radio/protocol.h).
#pragma once

#include "ibmpcsys/ibmpcsys.h"
#include "radio/protocol.h"

// The identity query the PC sends, and the identity of the radio (and of the PC in a read).
inline constexpr auto& GETMODELCMD = radio::QUERY;
inline constexpr auto& MODELSTR = radio::IDENTITY;

// The clone protocol's line over the serial driver: rs232c_tx (rs232c_tx_block for a block)
// and rs232c_rx. Echoed as QTEDIT_ECHO says.
class Rs232cLine : public radio::Line {
public:
    bool send(uint8_t byte) override;
    bool send_bytes(const uint8_t* bytes, size_t n) override;
    bool receive(uint8_t& byte) override;
    void drop_unsent() override;
};

struct TransferKind {
    const char* title;     // on the top frame line
    const char* help_key;  // F1 at the prompts
    const char* working;   // shown when the exchange begins
    bool write;            // a write builds the image first; a read clears it
};

inline constexpr TransferKind WRITE_TRANSFER = {" Writing the channel data into radio ",
                                                "write_ch_data", " Data being transmitted.\r\n ",
                                                true};
inline constexpr TransferKind READ_TRANSFER = {" Reading the channel data from radio ",
                                               "read_ch_data", " Data being obtained.\r\n ", false};

// Draws the dialog, waits for the user at both prompts and opens the line; the exchange with
// the radio is to begin. Returns the saved screen area; nullptr when the user cancelled or
// the opening failed, and then the dialog has already ended (a failed opening is logged as a
// transfer in `direction`, as keep_transfer names them).
SavedText open_transfer(const TransferKind& kind, const char* direction);
// Shows the progress of the blocks in the window: a "." for each block sent (each attempt) or
// taken, an "x" for each damaged block refused in a read. Never stops the transfer: once the
// exchange has begun, only the line can end it.
bool show_progress(const radio::Event& event);
// Shows why the transfer ended when it did not end well: the line error, "Wrong Radio!", or
// the unusable block.
void report_failure(const radio::Result& result);
// Ends a cancelled or aborted transfer: the line let go, the screen back, the keyboard buffer
// emptied.
void end_transfer(SavedText area);
// Writes text into the dialog's window and shows it at once (the dots of the blocks).
void dialog_text(const char* text);
