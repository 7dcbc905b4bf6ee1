// SPDX-License-Identifier: GPL-3.0-or-later
// The table of subcommands: one row each, in the order the help lists them.
#include "qtedit/command.h"

namespace qtedit {

extern const Command PORTS_COMMAND;
extern const Command CHECK_COMMAND;
extern const Command READ_COMMAND;
extern const Command WRITE_COMMAND;
extern const Command VERIFY_COMMAND;
extern const Command DUMP_COMMAND;
extern const Command DIFF_COMMAND;
extern const Command EXPORT_COMMAND;
extern const Command IMPORT_COMMAND;

const std::vector<const Command*>& commands() {
    static const std::vector<const Command*> table = {
        &PORTS_COMMAND, &CHECK_COMMAND, &READ_COMMAND,   &WRITE_COMMAND, &VERIFY_COMMAND,
        &DUMP_COMMAND,  &DIFF_COMMAND,  &EXPORT_COMMAND, &IMPORT_COMMAND,
    };
    return table;
}

}  // namespace qtedit
