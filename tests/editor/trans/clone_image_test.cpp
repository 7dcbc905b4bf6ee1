// SPDX-License-Identifier: GPL-3.0-or-later
// set_clone_buff and get_clone_buff between the editor's tables and an image: what they add
// to the codec (tested on values in tests/radio/codec_test.cpp) is the globals: the whole
// buffer written, the editor's own fields kept, the family of the profile.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cedit/cedit.h"
#include "edit.h"
#include "trans/trans.h"

namespace {

using Image = std::array<uint8_t, CLONE_SIZE>;

// Everything get_clone_buff writes.
struct Tables {
    ChannelTables channels = CHANNELS;
    OptionData options = OPTIONS;
    FactoryData factory = FACTORY;
    AlignmentData alignment = ALIGNMENT;
    bool operator==(const Tables&) const = default;
};

class CloneBuffers : public ::testing::Test {
protected:
    void SetUp() override { use(UHF_PROFILE); }
    static void use(const FamilyProfile& p) {
        set_profile(p);
        reset_editor_globals();
        init_chdata();
    }
    static Image build() {
        Image img;
        img.fill(0xEE);
        set_clone_buff(img.data());
        return img;
    }
};

TEST_F(CloneBuffers, BuildingWritesEveryByteOfTheBuffer) {
    Image img = build();
    EXPECT_EQ(img[0x02], 0x00);  // reserved
    EXPECT_EQ(img[0x60], 0x00);  // the label of channel 00
    EXPECT_EQ(img[0x60 + 32 * 23 + 1], 0x23);
    EXPECT_EQ(img[0x5A0 + 24 * 8], 9);  // M9
    for (int i = 0x678; i < CLONE_SIZE; ++i) ASSERT_EQ(img[i], 0) << "tail " << i;
}

TEST_F(CloneBuffers, EditedTablesComeBack) {
    CHDATA[3].delete_ = 0;
    CHDATA[3].rxfq = 438'512'500;
    CHDATA[3].txfq = 433'512'500;
    CHDATA[3].tencfq = 20;
    DIALDATA[2].dialcnt = 4;
    TUSTEP = 2;
    MODELNO = 741;
    VCOSFT = 321;
    Tables before;
    Image img = build();
    reset_editor_globals();
    for (int i = 0; i < CH_COUNT; ++i) CHDATA[i].wkch = before.channels.CHDATA[i].wkch;
    get_clone_buff(img.data());
    EXPECT_EQ(Tables{}, before);
}

TEST_F(CloneBuffers, DecodingKeepsTheWorkingFieldAndUsesTheImagesStep) {
    for (int i = 0; i < CH_COUNT; ++i) CHDATA[i].wkch = static_cast<uint8_t>(100 + i);
    Image img{};
    img[0x57] = 0x00, img[0x58] = 0x50;  // 5 kHz
    img[0x60 + 3] = 0x04, img[0x60 + 4] = 0x38, img[0x60 + 5] = 0x51, img[0x60 + 6] = 0x30;
    TUSTEP = 2;  // the step before the decode must not count
    get_clone_buff(img.data());
    EXPECT_EQ(CHDATA[0].rxfq, 438'515'000);
    EXPECT_EQ(TUSTEP, 0);
    for (int i = 0; i < CH_COUNT; ++i) ASSERT_EQ(CHDATA[i].wkch, 100 + i);
}

TEST_F(CloneBuffers, ResetFrequencyIsAGlobalOfTheUhfFamilyOnly) {
    Image img{};
    img[0x43] = 0x04, img[0x44] = 0x35;
    get_clone_buff(img.data());
    EXPECT_EQ(FQRESET, 435'000'000);

    use(VHF_PROFILE);
    FQRESET = 12345;
    get_clone_buff(img.data());
    EXPECT_EQ(FQRESET, 12345);
    FQRESET = 435'000'000;
    Image built = build();
    EXPECT_EQ(built[0x43] | built[0x44] | built[0x45] | built[0x46], 0);
}

}  // namespace
