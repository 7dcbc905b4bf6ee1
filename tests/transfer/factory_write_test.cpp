// SPDX-License-Identifier: GPL-3.0-or-later
// F2 on the factory screen writes everything, factory and alignment data first.
#include "common/factory.h"
#include "support/radio_fixture.h"
#include "trans/trans.h"
#include "trans/transfer_dialog.h"

namespace {

using FactoryWrite = TransferTest;

TEST_F(FactoryWrite, F2WritesAllFiftyFourBlocks) {
    EXTEND = 1;
    MODELNO = 4321;
    SERINO = 123456;
    FQ3RANL = 410000000;
    VCOSFT = 150;
    TXHPOW = 0xA5;
    start_radio();
    std::vector<uint8_t> built = image_of_tables();
    type(key::F2);
    type(key::SPACE);
    type(key::SPACE);
    type(key::ENTER);  // the completion message
    type(key::ESC);    // leave the factory screen
    edit_fact_data();
    EXPECT_TRUE(script_done());

    std::string expect = GETMODELCMD;
    expect += block_on_line('1', &built[0x000], 32);
    expect += block_on_line('2', &built[0x020], 48);
    expect += block_on_line('3', &built[0x050], 16);
    for (int i = 0; i < 42; ++i) expect += block_on_line('4', &built[0x060 + 32 * i], 32);
    for (int k = 0; k < 9; ++k) expect += block_on_line('5', &built[0x5A0 + 24 * k], 24);
    expect += "Q";
    radio->stop();
    EXPECT_EQ(radio->sent(), expect);
    EXPECT_EQ(progress(), std::string(54, '.'));
    // The radio now holds the factory and alignment values.
    std::vector<uint8_t> held = radio->image();
    ASSERT_EQ(held.size(), built.size());
    EXPECT_TRUE(std::equal(held.begin(), held.begin() + 0x60, built.begin()));
}

}  // namespace
