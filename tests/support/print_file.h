// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch directory for tests that print, with the printer pointed at a file in it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/screen_fixture.h"

class PrintFileTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        char tmpl[] = "/tmp/qtedit-print-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        printed = dir + "/printer.txt";
        use_printer(printed);
    }
    void TearDown() override {
        unsetenv("QTEDIT_PRN");
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
        ScreenTest::TearDown();
    }
    static void use_printer(const std::string& setting) {
        setenv("QTEDIT_PRN", setting.c_str(), 1);
    }
    // What reached the printer file; "<none>" when it was never made.
    std::string printed_text() const {
        std::ifstream in(printed, std::ios::binary);
        if (!in) return "<none>";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir;
    std::string printed;
};
