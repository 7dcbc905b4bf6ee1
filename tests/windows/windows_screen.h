// SPDX-License-Identifier: GPL-3.0-or-later
// Screen tests of the file selector and the data files on Windows: a headless console with a
// key script, the editor at its start-up state, and a directory of the test's own, current.
#pragma once

#include <string>

#include "cedit/cedit.h"
#include "filesel/filesel.h"
#include "platform/headless.h"
#include "support/screen_fixture.h"
#include "trans/trans.h"
#include "windows_temp.h"

class WindowsScreenTest : public ScreenTest {
protected:
    WindowsTemp dir;

    void SetUp() override {
        ScreenTest::SetUp();
        init_chdata();
        set_chg_buff();
    }

    // The path typed on the path line and taken with Enter.
    void type_path(const std::string& path) {
        type_text(path);
        type(key::ENTER);
    }
    static std::string cwd() {
        std::string cd;
        platform::current_directory(cd);
        return cd;
    }
    // A data file of the tables with channel 00 at `hz` (the tables are left as they were).
    static std::string file_with_channel(int32_t hz) {
        ChannelTables keep = CHANNELS;
        set_channel(hz);
        uint8_t image[CLONE_SIZE], file[DATA_FILE_SIZE];
        set_clone_buff(image);
        build_data_file(image, file);
        CHANNELS = keep;
        return std::string(reinterpret_cast<char*>(file), DATA_FILE_SIZE);
    }
    static void set_channel(int32_t hz) {
        CHDATA[0].delete_ = 0;
        CHDATA[0].rxfq = CHDATA[0].txfq = hz;
    }
};
