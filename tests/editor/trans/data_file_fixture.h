// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the channel data file: a fresh directory, the tables at their start-up state with
// the snapshot taken, and helpers to make data files and changed tables.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../filesel/filesel_fixture.h"
#include "cedit/cedit.h"
#include "trans/trans.h"

class DataFileTest : public FileselTest {
protected:
    void SetUp() override {
        FileselTest::SetUp();
        start_tables();
    }
    static void start_tables() {
        init_chdata();
        set_chg_buff();
    }
    // Channel 00 at a frequency of its own: tables that differ from the start-up state.
    static void set_channel(int32_t hz) {
        CHDATA[0].delete_ = 0;
        CHDATA[0].rxfq = CHDATA[0].txfq = hz;
    }
    // The image and the data file of the present tables.
    static std::string image_of_tables() {
        uint8_t image[CLONE_SIZE];
        set_clone_buff(image);
        return std::string(reinterpret_cast<char*>(image), CLONE_SIZE);
    }
    static std::string file_of_tables() {
        uint8_t image[CLONE_SIZE], file[DATA_FILE_SIZE];
        set_clone_buff(image);
        build_data_file(image, file);
        return std::string(reinterpret_cast<char*>(file), DATA_FILE_SIZE);
    }
    // A data file whose channel 00 is at hz (the tables are left as they were).
    static std::string file_with_channel(int32_t hz) {
        ChannelTables keep = CHANNELS;
        set_channel(hz);
        std::string f = file_of_tables();
        CHANNELS = keep;
        return f;
    }
    void set_editname(const std::string& s) { EDITNAME = s.c_str(); }
    // Names in the directory the save may have left behind.
    bool temp_left() const {
        std::string out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(".qtedit-save-", 0) == 0) return true;
        return false;
    }
    static int mode_of(const std::string& path) {
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
};
