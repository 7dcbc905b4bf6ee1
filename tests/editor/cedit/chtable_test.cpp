// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <tuple>

#include "cedit/cedit.h"

namespace {

// Checks the operations on the global channel table without a screen: initial contents, inserting,
// deleting and sorting rows, and moving frequencies into a narrowed band. Operations that move
// rows run between set_wkch and srch_wkch: the first marks each row with its number in wkch, the
// marks travel with the rows, and the second brings the priority references in line with the new
// places. The memory channels are rows 0 to 39; CAL (40) and VFO (41) keep their places. Rows are
// compared field by field here, so a new chblock field has to be added to the list to be checked.
bool same(const chblock& a, const chblock& b) {
    auto fields = [](const chblock& c) {
        return std::tie(c.delete_, c.rxfq, c.tdec, c.tdecfq, c.sqltype, c.dsqcode, c.bclo, c.skip,
                        c.save, c.prisw, c.prich, c.txfq, c.txinh, c.tenc, c.tencfq, c.txpow,
                        c.pttid, c.wkch);
    };
    return fields(a) == fields(b);
}

class ChannelTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile comes first because init_chdata takes the initial frequencies from the
        // family's lower band limit.
        set_profile(UHF_PROFILE);
        reset_editor_globals();
        init_chdata();
    }
    // Every memory channel in use, row j at 430 MHz + j * 25 kHz, priority references off.
    static void fill_table() {
        // Stops before CAL and VFO, which keep their initial contents.
        for (int j = 0; j < 40; ++j) {
            CHDATA[j].delete_ = 0;
            CHDATA[j].rxfq = CHDATA[j].txfq = 430000000 + j * 25000;
        }
    }
    // Tells which row a channel came from after a move, since fill_table gives each row its own
    // frequency: former row 5 has 430125000.
    static int32_t freq_of_former_row(int j) { return 430000000 + j * 25000; }
};

TEST_F(ChannelTable, InitialContentsPerFamily) {
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        set_profile(*p);
        reset_editor_globals();
        // Leaves traces in both tables, so the checks fail if init_chdata does not overwrite them.
        CHDATA[5].bclo = 1;
        DIALDATA[3].dialcnt = 4;
        DIALDATA[3].dialdt[7] = 9;
        init_chdata();
        int32_t low = p == &UHF_PROFILE ? 400000000 : 130000000;
        for (int j = 0; j < CH_COUNT; ++j) {
            const chblock& c = CHDATA[j];
            SCOPED_TRACE(j);
            // Channel 00, CAL and VFO start in use, the other rows empty.
            EXPECT_EQ(c.delete_, (j == 0 || j >= 40) ? 0 : 1);
            EXPECT_EQ(c.rxfq, low);
            EXPECT_EQ(c.txfq, low);
            EXPECT_EQ(c.txpow, 3);
            EXPECT_EQ(c.prich, 41);
            EXPECT_EQ(c.wkch, j);
            EXPECT_EQ(c.tdec + c.tdecfq + c.sqltype + c.dsqcode + c.bclo + c.skip + c.save +
                          c.prisw + c.txinh + c.tenc + c.tencfq + c.pttid,
                      0);
        }
        for (const dialblock& d : DIALDATA) {
            EXPECT_EQ(d.dialcnt, 0);
            for (uint8_t b : d.dialdt) EXPECT_EQ(b, 0);
        }
    }
}

TEST_F(ChannelTable, InsertAtRow5OfFullTable) {
    fill_table();
    CHDATA[0].prisw = 1;
    CHDATA[0].prich = 39;  // pushed out: reference dropped
    CHDATA[1].prisw = 1;
    CHDATA[1].prich = 5;  // moves to row 6
    CHDATA[2].prisw = 1;
    CHDATA[2].prich = 40;  // CAL stays
    CHDATA[40].prisw = 1;
    CHDATA[40].prich = 7;  // moves to row 8
    set_wkch();
    // Rows 5 to 38 move down by one and former row 39 drops out. Row 5 keeps its contents, so it
    // then equals row 6.
    ins_ch_data(5);
    srch_wkch();
    EXPECT_EQ(CHDATA[5].rxfq, freq_of_former_row(5));
    EXPECT_EQ(CHDATA[6].rxfq, freq_of_former_row(5));
    for (int j = 7; j < 40; ++j) EXPECT_EQ(CHDATA[j].rxfq, freq_of_former_row(j - 1)) << j;
    // The inserted copy carries no former row number. That way a reference to 5 follows the
    // original to row 6 and not the copy.
    EXPECT_EQ(CHDATA[5].wkch, 0xFF);
    // A reference to a channel that is gone goes back to 41, the initial value, and its priority
    // is switched off.
    EXPECT_EQ(CHDATA[0].prich, 41);
    EXPECT_EQ(CHDATA[0].prisw, 0);
    EXPECT_EQ(CHDATA[1].prich, 6);
    EXPECT_EQ(CHDATA[1].prisw, 1);
    EXPECT_EQ(CHDATA[2].prich, 40);
    EXPECT_EQ(CHDATA[2].prisw, 1);
    EXPECT_EQ(CHDATA[40].prich, 8);
}

TEST_F(ChannelTable, InsertAtRow39OrCalOrVfoChangesNothing) {
    fill_table();
    for (int ch : {39, 40, 41}) {
        set_wkch();
        // Taken after set_wkch, because same() compares wkch too.
        ChannelTables before = CHANNELS;
        ins_ch_data(ch);
        srch_wkch();
        for (int j = 0; j < CH_COUNT; ++j) EXPECT_TRUE(same(before.CHDATA[j], CHDATA[j])) << ch;
    }
}

TEST_F(ChannelTable, DeleteAtRow39EmptiesOnlyIt) {
    fill_table();
    set_wkch();
    del_ch_data(39);
    srch_wkch();
    for (int j = 0; j < 39; ++j) EXPECT_EQ(CHDATA[j].rxfq, freq_of_former_row(j));
    EXPECT_EQ(CHDATA[39].delete_, 1);
    EXPECT_EQ(CHDATA[39].rxfq, freq_of_former_row(39));  // kept, only hidden
    // Deleting the last memory channel must not pull CAL up into row 39.
    EXPECT_EQ(CHDATA[40].delete_, 0);
    EXPECT_EQ(CHDATA[41].delete_, 0);
}

TEST_F(ChannelTable, DeleteAtRow0MovesEverythingUp) {
    fill_table();
    CHDATA[3].prisw = 1;
    CHDATA[3].prich = 0;  // the deleted channel: dropped
    CHDATA[4].prisw = 1;
    CHDATA[4].prich = 10;  // now row 9
    CHDATA[41].prisw = 1;
    CHDATA[41].prich = 41;  // VFO stays
    set_wkch();
    del_ch_data(0);
    srch_wkch();
    for (int j = 0; j < 39; ++j) EXPECT_EQ(CHDATA[j].rxfq, freq_of_former_row(j + 1)) << j;
    // Row 39 has nothing to take over and becomes empty, while row 38 now holds former row 39.
    EXPECT_EQ(CHDATA[39].delete_, 1);
    EXPECT_EQ(CHDATA[38].delete_, 0);
    // Former row 3 is row 2 now.
    EXPECT_EQ(CHDATA[2].prich, 41);
    EXPECT_EQ(CHDATA[2].prisw, 0);
    EXPECT_EQ(CHDATA[3].prich, 9);
    EXPECT_EQ(CHDATA[3].prisw, 1);
    // VFO lies outside the moved rows, so a reference to it is not counted down as 10 to 9 is.
    EXPECT_EQ(CHDATA[41].prich, 41);
    EXPECT_EQ(CHDATA[41].prisw, 1);
}

TEST_F(ChannelTable, SortOrdersInUseByFrequencyThenEmptyRowsInPreviousOrder) {
    // The fields not named here go back to their defaults, wkch included, so set_wkch has to run
    // after these assignments.
    CHDATA[0] = {.delete_ = 0, .rxfq = 446000000, .txfq = 446000000};
    CHDATA[2] = {.delete_ = 0, .rxfq = 438500000, .bclo = 1, .txfq = 438500000};
    CHDATA[3] = {.delete_ = 0, .rxfq = 438500000, .save = 1, .txfq = 438500000};
    CHDATA[3].prisw = 1;
    CHDATA[3].prich = 0;  // follows former row 0 to row 2
    set_wkch();
    sort_ch_data();
    srch_wkch();
    EXPECT_EQ(CHDATA[0].rxfq, 438500000);
    // Rows 2 and 3 have the same frequency, so bclo and save tell them apart and show that equal
    // frequencies keep their order.
    EXPECT_EQ(CHDATA[0].bclo, 1);  // former row 2
    EXPECT_EQ(CHDATA[1].rxfq, 438500000);
    EXPECT_EQ(CHDATA[1].save, 1);  // former row 3
    EXPECT_EQ(CHDATA[1].prich, 2);
    EXPECT_EQ(CHDATA[2].rxfq, 446000000);
    // Former row 1 is the first empty row and comes right after the three in use. Rows 4 to 39
    // stay where they were.
    EXPECT_EQ(CHDATA[3].wkch, 1);
    for (int j = 4; j < 40; ++j) EXPECT_EQ(CHDATA[j].wkch, j) << j;
    for (int j = 3; j < 40; ++j) EXPECT_EQ(CHDATA[j].delete_, 1) << j;
}

TEST_F(ChannelTable, SortKeyOrder) {
    chblock used_high{.delete_ = 0, .rxfq = 512000000, .wkch = 41};
    chblock empty_low{.delete_ = 1, .rxfq = 400000000, .wkch = 0};
    chblock same_freq_later{.delete_ = 0, .rxfq = 512000000, .wkch = 40};
    // Being in use outweighs the rest: 512 MHz with wkch 41 still comes before an empty row with
    // 400 MHz and wkch 0.
    EXPECT_EQ(chsort_cmp(&used_high, &empty_low), -1);
    EXPECT_EQ(chsort_cmp(&empty_low, &used_high), 1);
    // With equal frequencies the lower wkch comes first, here 40 before 41. This keeps the order
    // of equal rows without relying on the sort routine.
    EXPECT_EQ(chsort_cmp(&same_freq_later, &used_high), -1);
    EXPECT_EQ(chsort_cmp(&used_high, &used_high), 0);
    // A frequency far outside every band sorts last instead of wrapping around.
    chblock wild{.delete_ = 1, .rxfq = 2'000'000'000, .wkch = 3};
    EXPECT_EQ(chsort_cmp(&wild, &empty_low), 1);
}

TEST_F(ChannelTable, ClampIntoNarrowedBand) {
    FQ3RANL = 430000000;
    FQ3RANH = 440000000;
    for (int j = 0; j < CH_COUNT; ++j) CHDATA[j].rxfq = CHDATA[j].txfq = 435000000;
    // Returns 0 if no frequency had to be changed and 1 otherwise.
    EXPECT_EQ(chk_max_mine(), 0);
    CHDATA[1].rxfq = CHDATA[1].txfq = 445000000;
    CHDATA[1].delete_ = 1;  // empty rows are clamped too
    CHDATA[2].txfq = 445000000;
    CHDATA[41].rxfq = 420000000;
    CHDATA[41].txfq = 436000000;
    EXPECT_EQ(chk_max_mine(), 1);
    // A receive frequency outside the band takes both frequencies to the lower limit, even from
    // above: 445 MHz becomes 430, not 440.
    EXPECT_EQ(CHDATA[1].rxfq, 430000000);
    EXPECT_EQ(CHDATA[1].txfq, 430000000);
    EXPECT_EQ(CHDATA[2].rxfq, 435000000);
    // If only the transmit frequency is outside, it takes the receive frequency, here 435 MHz.
    EXPECT_EQ(CHDATA[2].txfq, 435000000);
    EXPECT_EQ(CHDATA[41].rxfq, 430000000);
    // The transmit frequency of 436 MHz was inside the band, but it follows the receive frequency
    // to the limit.
    EXPECT_EQ(CHDATA[41].txfq, 430000000);
    EXPECT_EQ(CHDATA[0].txfq, 435000000);
    // A second run finds nothing left to change.
    EXPECT_EQ(chk_max_mine(), 0);
}

}  // namespace
