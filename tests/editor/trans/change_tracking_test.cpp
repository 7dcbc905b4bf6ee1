// SPDX-License-Identifier: GPL-3.0-or-later
// Change tracking: a change counts while the tables encode to another image than the snapshot.
#include <gtest/gtest.h>

#include <cstring>

#include "cedit/cedit.h"
#include "edit.h"
#include "trans/trans.h"

namespace {

class ChangeTracking : public ::testing::Test {
protected:
    void SetUp() override {
        set_profile(UHF_PROFILE);
        reset_editor_globals();
        init_chdata();
        set_chg_buff();  // as the start-up does
    }
};

TEST_F(ChangeTracking, NoChangeRightAfterStartUp) {
    EXPECT_EQ(check_chg_buff(), 0);
}

TEST_F(ChangeTracking, AChangeAndItsUndo) {
    CHDATA[3].delete_ = 0;
    EXPECT_EQ(check_chg_buff(), 1);
    CHDATA[3].delete_ = 1;
    EXPECT_EQ(check_chg_buff(), 0);

    TOTPENA = 6;
    EXPECT_EQ(check_chg_buff(), 1);
    TOTPENA = 5;
    EXPECT_EQ(check_chg_buff(), 0);

    PASSSTR = 1;  // carried values count too
    EXPECT_EQ(check_chg_buff(), 1);
}

TEST_F(ChangeTracking, ChangesThatEncodeToTheSameImageDoNotCount) {
    CHDATA[5].wkch = 0xFF;      // not in the image
    CHDATA[0].rxfq += 50;       // below the 100 Hz of the image
    CHDATA[0].txfq += 50;       // (and still simplex)
    DIALDATA[2].dialdt[0] = 0;  // unchanged value
    EXPECT_EQ(check_chg_buff(), 0);
    set_profile(VHF_PROFILE);
    FQRESET = 433'000'000;  // the VHF image has no reset frequency
    set_chg_buff();
    FQRESET = 440'000'000;
    EXPECT_EQ(check_chg_buff(), 0);
    set_profile(UHF_PROFILE);
}

TEST_F(ChangeTracking, TheSnapshotMovesWithSetChgBuff) {
    CHDATA[0].txpow = 1;
    ASSERT_EQ(check_chg_buff(), 1);
    set_chg_buff();  // saved
    EXPECT_EQ(check_chg_buff(), 0);
    CHDATA[0].txpow = 3;
    EXPECT_EQ(check_chg_buff(), 1);
}

TEST_F(ChangeTracking, TheSnapshotIsTheImageOfTheTables) {
    uint8_t expected[CLONE_SIZE];
    set_clone_buff(expected);
    EXPECT_EQ(0, std::memcmp(EDITCHG_BUFF, expected, CLONE_SIZE));
    EXPECT_NE(EDITCHG_BUFF[0x52], 0);  // the snapshot is filled, not left at zero
}

}  // namespace
