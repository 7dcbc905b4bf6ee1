// SPDX-License-Identifier: GPL-3.0-or-later
// Files of the right length and identity whose checksum is made right, so that arbitrary
// images get past the file's tests into the decoder; in both families.
#include <initializer_list>
#include <vector>

#include "data_file_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(DATA_FILE_SIZE, 0);
    std::memcpy(file.data(), "RI618", 5);
    std::memcpy(file.data() + 5, data, size < CLONE_SIZE ? size : CLONE_SIZE);
    uint8_t sum = 0;
    for (int i = 0; i < CLONE_SIZE; ++i) sum = static_cast<uint8_t>(sum + file[5 + i]);
    file[DATA_FILE_SIZE - 1] = static_cast<uint8_t>(~sum);
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        set_profile(*p);
        fuzz::check(fuzz::load(file.data(), file.size()) == 0);
        fuzz::check_loaded(file.data());
    }
    return 0;
}
