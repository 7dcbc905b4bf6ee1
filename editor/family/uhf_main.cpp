// SPDX-License-Identifier: GPL-3.0-or-later
// qt74x: the editor for the UHF family (QT-740 / QT-741).
#include "cedit/cedit.h"
#include "family/family.h"

int main(int argc, char** argv) {
    set_profile(UHF_PROFILE);
    return cedit_main(argc, argv);
}
