// Placeholder until the menus land: F2 only asks the quit question, F3 and F4 say that their
// menu is not there yet.
#include "cedit/cedit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "trans/trans.h"

void menu_file_quit() {
    const char* question = check_chg_buff()
                               ? "The revised channel data has not been saved yet. Ending the "
                                 "program,OK?"
                               : "Ending the frequency programming. OK?";
    if (check_box(question, 1) == 1) end_program();
}

void menu_option() {
    check_box("The Option menu is not available yet.", 0);
}

void menu_transfer() {
    check_box("The Transfer menu is not available yet.", 0);
}
