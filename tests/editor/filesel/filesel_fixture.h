// SPDX-License-Identifier: GPL-3.0-or-later
// Screen tests of the file selector, each in a fresh current directory.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "filesel/filesel.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"

class FileselTest : public ScreenTest {
protected:
    TempDir dir;

};

// The names of a listing, in its order.
inline std::vector<std::string> names_of(const fnames* f, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(f[i].fname);
    return v;
}
