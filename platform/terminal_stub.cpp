// Placeholder until the terminal backend lands: no terminal can be opened.
#include "platform/terminal.h"

namespace platform {
Backend* open_terminal(const TerminalOptions&) {
    return nullptr;
}
void close_terminal() {}
void set_emergency_hook(void (*)()) {}
}  // namespace platform
