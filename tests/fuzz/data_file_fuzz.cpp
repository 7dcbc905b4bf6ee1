// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary files through the data file loader: no crash, no read beyond what was read, and a
// file is taken exactly when its length, identity and checksum are right.
#include "data_file_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    set_profile(UHF_PROFILE);
    int r = fuzz::load(data, size);
    bool ok = fuzz::usable(data, size);
    fuzz::check(r == (ok ? 0 : 1));
    if (ok) fuzz::check_loaded(data);
    return 0;
}
