// The last save when the program is ended from outside (the terminal hangs up, SIGTERM):
// unsaved changes go to a new file beside EDITNAME, never over an existing one. Called from
// the terminal backend on its way out, in the normal flow of the program, so it keeps to fixed
// buffers and plain system calls.
#include <cerrno>
#include <cstdio>

#include "edit.h"
#include "platform/file_io.h"
#include "trans/trans.h"

void emergency_save() {
    if (check_chg_buff() == 0) return;
    static uint8_t image[CLONE_SIZE];
    static uint8_t file[DATA_FILE_SIZE];
    set_clone_buff(image);
    build_data_file(image, file);

    // A name without a directory is one the user started with, in the start directory.
    static char base[sizeof START_CD + sizeof EDITNAME + 2];
    if (EDITNAME[0] != '/' && START_CD[0] != '\0')
        std::snprintf(base, sizeof base, "%s/%s", START_CD, EDITNAME);
    else
        std::snprintf(base, sizeof base, "%s", EDITNAME);

    static char name[sizeof base + 16];
    for (int n = 0; n < 1000; ++n) {
        if (n == 0)
            std::snprintf(name, sizeof name, "%s.save", base);
        else
            std::snprintf(name, sizeof name, "%s.save.%d", base, n);
        if (platform::create_new_file(name, file, sizeof file) != EEXIST) return;
    }
}
