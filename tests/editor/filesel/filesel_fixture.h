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

    // Runs `f` until it waits for a key the script does not have, so that the screen can be
    // read as the user sees it at that moment.
    template <class F>
    static void run_until_wait(F f) {
        try {
            f();
            ADD_FAILURE() << "expected the dialog to wait for a key\n" << dump();
        } catch (const platform::ScriptExhausted&) {
        }
    }
    static bool screen_has(const std::string& text) {
        for (int y = 1; y <= 25; ++y)
            if (row(y).find(text) != std::string::npos) return true;
        return false;
    }
};

// The names of a listing, in its order.
inline std::vector<std::string> names_of(const fnames* f, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(f[i].fname);
    return v;
}
