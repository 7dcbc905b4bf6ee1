// modelsel: asks which radio family is used and starts its editor.
#include <cstdio>

#include "f_menu.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "run_editor.h"

int main() {
    // Application keypad mode, so that the keypad digits give their own key words.
    platform::TerminalOptions options;
    options.application_keypad = true;
    platform::Backend* terminal = platform::open_terminal(options);
    if (!terminal) {
        std::fprintf(stderr, "modelsel: %s\n", platform::terminal_refusal());
        return 1;
    }
    platform::set_backend(terminal);
    f_menu(run_editor);
    terminal->present(con::screen());
    platform::close_terminal();
    return 0;
}
