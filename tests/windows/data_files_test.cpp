// SPDX-License-Identifier: GPL-3.0-or-later
// Data files on Windows through the platform layer: saved over an old one in one step, read
// back byte for byte, names beyond ASCII through the wide-character calls, and the files the
// program must not read (a directory, a device) refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cedit/cedit.h"
#include "edit.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/state_dir.h"
#include "radio/data_file.h"
#include "trans/trans.h"
#include "windows_temp.h"

namespace fs = std::filesystem;

namespace {

radio::DataFile some_file(uint8_t seed) {
    radio::Image image{};
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + seed);
    return radio::encode_data_file(image);
}

std::vector<uint8_t> read_back(const std::string& path, platform::ReadResult& r) {
    std::vector<uint8_t> buf(radio::DATA_FILE_SIZE + 16);
    r = platform::read_file(path.c_str(), buf.data(), buf.size());
    buf.resize(r.got);
    return buf;
}

TEST(WindowsDataFiles, ASaveReplacesTheOldFileAndReadsBackTheSame) {
    WindowsTemp tmp;
    const std::string path = tmp / "site.741";
    for (uint8_t seed : {1, 2}) {  // the second save goes over the first
        radio::DataFile file = some_file(seed);
        platform::SaveResult s = platform::replace_file(path.c_str(), file.data(), file.size());
        ASSERT_EQ(s.failed, platform::SaveStep::none) << s.error;
        platform::ReadResult r;
        std::vector<uint8_t> back = read_back(path, r);
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(r.size, radio::DATA_FILE_SIZE);
        EXPECT_EQ(back, std::vector<uint8_t>(file.begin(), file.end()));
    }
    // Nothing but the file is left: no temporary of the save.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(tmp.dir())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(platform::file_exists(path.c_str()));
}

TEST(WindowsDataFiles, ANameBeyondAsciiIsTheSameFileForTheSystem) {
    WindowsTemp tmp;
    // Names are the system's text (UTF-8 here): "Funkü".
    const std::string path = tmp / "Funk\xC3\xBC.741";
    radio::DataFile file = some_file(3);
    ASSERT_EQ(platform::replace_file(path.c_str(), file.data(), file.size()).failed,
              platform::SaveStep::none);
    EXPECT_TRUE(fs::exists(tmp.dir() / L"Funk\u00fc.741"));
    bool listed = false;
    platform::list_directory(tmp.dir().string().c_str(), [&](platform::DirEntry& e) {
        listed |= e.name == "Funk\xC3\xBC.741";
    });
    EXPECT_TRUE(listed);
}

TEST(WindowsDataFiles, WhatIsNoFileOnADiskIsNotRead) {
    WindowsTemp tmp;
    platform::ReadResult r;
    read_back(tmp.dir().string(), r);
    EXPECT_EQ(r.error, EISDIR);
    read_back("NUL", r);
    EXPECT_EQ(r.error, EINVAL);
    read_back(tmp / "missing.741", r);
    EXPECT_EQ(r.error, ENOENT);
}

TEST(WindowsDataFiles, AReadOnlyFileIsNotReplaced) {
    WindowsTemp tmp;
    const std::string path = tmp / "locked.741";
    radio::DataFile file = some_file(4);
    ASSERT_EQ(platform::replace_file(path.c_str(), file.data(), file.size()).failed,
              platform::SaveStep::none);
    SetFileAttributesW((tmp.dir() / L"locked.741").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(platform::check_writable(path.c_str()), EACCES);
    radio::DataFile other = some_file(5);
    platform::SaveResult s = platform::replace_file(path.c_str(), other.data(), other.size());
    EXPECT_NE(s.failed, platform::SaveStep::none);
    platform::ReadResult r;
    EXPECT_EQ(read_back(path, r), std::vector<uint8_t>(file.begin(), file.end()));
    SetFileAttributesW((tmp.dir() / L"locked.741").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsDataFiles, TheStateIsKeptInTheLocalApplicationData) {
    WindowsTemp tmp;
    SetEnvironmentVariableW(L"XDG_STATE_HOME", nullptr);
    SetEnvironmentVariableW(L"LOCALAPPDATA", tmp.dir().c_str());
    EXPECT_EQ(platform::state_home(), tmp.dir().string());
    SetEnvironmentVariableW(L"XDG_STATE_HOME", L"relative\\is\\ignored");
    EXPECT_EQ(platform::state_home(), tmp.dir().string());
    SetEnvironmentVariableW(L"XDG_STATE_HOME", L"C:\\elsewhere");
    EXPECT_EQ(platform::state_home(), "C:\\elsewhere");
    SetEnvironmentVariableW(L"XDG_STATE_HOME", nullptr);
    const std::string dir = tmp.dir().string() + "\\qtedit\\backups";
    EXPECT_EQ(platform::make_directories(dir), 0);
    EXPECT_EQ(platform::append_to_file(dir + "\\log", "one\n"), 0);
    EXPECT_EQ(platform::append_to_file(dir + "\\log", "two\n"), 0);
    platform::ReadResult r;
    std::vector<uint8_t> back = read_back(dir + "\\log", r);
    EXPECT_EQ(std::string(back.begin(), back.end()), "one\ntwo\n");
}

// Closing the console's window with unsaved changes: the copy goes beside the data file named
// by a full Windows path, and a bare name's beside it in the start directory.
TEST(WindowsEmergencyCopy, GoesBesideTheFileWhateverFormItsPathHas) {
    WindowsTemp tmp;
    set_profile(UHF_PROFILE);
    reset_editor_globals();
    init_chdata();
    set_chg_buff();
    CHDATA[0].delete_ = 0;
    CHDATA[0].rxfq = CHDATA[0].txfq = 435'000'000;
    fs::create_directories(tmp.dir() / L"start");
    std::snprintf(START_CD, sizeof START_CD, "%s", (tmp.dir() / L"start").string().c_str());

    EDITNAME = (tmp / "site.741").c_str();
    emergency_save();
    EXPECT_TRUE(fs::exists(tmp.dir() / L"site.741.save"));
    EDITNAME = "noname.741";
    emergency_save();
    EXPECT_TRUE(fs::exists(tmp.dir() / L"start" / L"noname.741.save"));
    // Its directory gone: the start directory takes it, under the file's own name.
    EDITNAME = (tmp / "gone\\ch.741").c_str();
    emergency_save();
    EXPECT_TRUE(fs::exists(tmp.dir() / L"start" / L"ch.741.save"));
    platform::ReadResult r;
    EXPECT_EQ(read_back((tmp / "start\\ch.741.save"), r).size(), size_t(radio::DATA_FILE_SIZE));
    // Beyond MAX_PATH, beside the file all the same.
    std::string deep = "operations-north-region";
    for (int i = 10; i < 23; ++i) deep += "\\radio-backups-" + std::to_string(i);
    const std::string deep_file = tmp / (deep + "\\far.741");
    ASSERT_GT(deep_file.size(), size_t(MAX_PATH));
    tmp.mkdir(deep);
    EDITNAME = deep_file.c_str();
    emergency_save();
    EXPECT_EQ(read_back(deep_file + ".save", r).size(), size_t(radio::DATA_FILE_SIZE));
    EXPECT_FALSE(fs::exists(tmp.dir() / L"start" / L"far.741.save"));
}

}  // namespace
