// The transfer dialog both directions share: the box, the two prompts, the opening of the
// line and the identity exchange with the radio, and the way a transfer ends.
#pragma once

#include "ibmpcsys/ibmpcsys.h"

// The identity query the PC sends, and the identity of the radio (and of the PC in a read).
inline constexpr char GETMODELCMD[] = "ARE YOU READY ?";
inline constexpr char MODELSTR[] = "RI618";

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

// Draws the dialog, waits for the user at both prompts, opens the line and checks the radio's
// identity. Returns the saved screen area when the radio answered as it should; nullptr when
// the user cancelled or the opening failed, and then the dialog has already ended.
SavedArea* open_transfer(const TransferKind& kind);
// Ends a cancelled or aborted transfer: the screen back, the keyboard buffer emptied.
void end_transfer(SavedArea* area);
// Writes text into the dialog's window and shows it at once (the dots of the blocks).
void dialog_text(const char* text);
