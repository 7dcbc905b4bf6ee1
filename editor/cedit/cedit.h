// CEDIT: the channel editor's entry point, channel table, channel screen and main loop.
#pragma once

// The editor's main(): each program picks its family profile and calls this.
int cedit_main(int argc, char** argv);
