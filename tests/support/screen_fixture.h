// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every screen test: a headless console with a key script, every editor global
// at its start-up value, and helpers to read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "edit.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keys, one batch each (see HeadlessBackend).
    void type(uint16_t word, bool shift = false) { term.type(word, shift); }
    void type_text(const std::string& s) { term.type_text(s); }
    void type_ahead(std::vector<platform::Key> keys) { term.type_ahead(std::move(keys)); }

    // Row y (1-based) from x1 to x2, as text.
    static std::string row(int y, int x1 = 1, int x2 = 80) { return con::row_text(y, x1, x2); }
    static int attr(int x, int y) { return con::cell_at(x, y).attr; }
    static std::string dump() { return platform::screen_dump(); }
    // Whether any row of the screen holds `text`.
    static bool screen_has(const std::string& text) {
        for (int y = 1; y <= con::HEIGHT; ++y)
            if (row(y).find(text) != std::string::npos) return true;
        return false;
    }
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

    // The family for this test (UHF unless a test switches).
    void use_family(const FamilyProfile& p);

    platform::HeadlessBackend term;
};

// Prints the screen when an assertion about it fails.
#define EXPECT_ROW(y, x1, text) \
    EXPECT_EQ(con::row_text((y), (x1), (x1) + int(std::string(text).size()) - 1), (text)) << dump()
