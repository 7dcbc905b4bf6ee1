// SPDX-License-Identifier: GPL-3.0-or-later
// qt34x: the editor for the VHF family (QT-340 / QT-341).
#include "cedit/cedit.h"
#include "family/family.h"

int main(int argc, char** argv) {
    set_profile(VHF_PROFILE);
    return cedit_main(argc, argv);
}
