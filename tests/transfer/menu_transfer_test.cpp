// SPDX-License-Identifier: GPL-3.0-or-later
// The Transfer menu on the channel screen against radiosim: the read puts the cursor home and
// counts as saved; the write leaves the factory and alignment blocks out.
#include "cedit/cedit.h"
#include "support/radio_fixture.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

class MenuTransfer : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        init_chdata();
        set_chg_buff();
        start_box();
        dsp_funckey(nor_func_str);
        dsp_com_data();
        edit_title();
        dsp_chall(0);
    }
    void run_loop() {
        try {
            for (;;) main_loop_pass();
        } catch (const platform::ScriptExhausted&) {
        }
    }
    void letter(char c) { type(platform::key_for_char(static_cast<unsigned char>(c))); }
};

TEST_F(MenuTransfer, ReadPutsTheCursorHomeAndCountsAsSaved) {
    CHDATA[4].delete_ = 0;
    CHDATA[4].rxfq = CHDATA[4].txfq = 435500000;
    std::vector<uint8_t> memory = image_of_tables();
    give_radio(memory.data());
    init_chdata();
    CHDATA[3].bclo = 1;  // unsaved
    CURSOR = {3, 5, 2};
    start_radio();
    type(key::F4);
    letter('r');
    type(key::SPACE);
    type(key::SPACE);
    letter('y');       // the unsaved data may go
    type(key::ENTER);  // the completion message
    run_loop();
    EXPECT_EQ(CHDATA[4].rxfq, 435500000);
    EXPECT_EQ(CURSOR.cmdx, 0);
    EXPECT_EQ(CURSOR.cmdy, 0);
    EXPECT_EQ(CURSOR.cmdo, 0);
    EXPECT_EQ(row(11, 1, 13), " 04  435.5000") << dump();

    type(key::F2);
    letter('q');
    run_loop();
    EXPECT_NE(dump().find("Ending the frequency programming. OK?"), std::string::npos) << dump();
}

TEST_F(MenuTransfer, WriteLeavesTheFactoryAndAlignmentBlocksOut) {
    start_radio();
    type(key::F4);
    letter('w');
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);  // the completion message
    run_loop();
    radio->stop();
    EXPECT_EQ(progress(), std::string(52, '.'));
    EXPECT_EQ(radio->sent().substr(std::string(GETMODELCMD).size(), 1), "3")
        << "option block first";
}

}  // namespace
