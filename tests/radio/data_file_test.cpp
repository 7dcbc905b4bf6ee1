// SPDX-License-Identifier: GPL-3.0-or-later
// The channel data file's bytes: the identity, the image, the checksum.
#include "radio/data_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DataFileFormat, IdentityImageAndChecksum) {
    radio::Image image{};
    image[0] = 0x80;
    image[radio::IMAGE_SIZE - 1] = 0x81;  // sum 0x101
    radio::DataFile file = radio::encode_data_file(image);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "RI618");
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 5));
    // The sum 0x101 keeps its low byte 0x01, whose complement is 0xFE. The identity is not summed,
    // and leaving out the image's last byte would give 0x7F.
    EXPECT_EQ(file.back(), 0xFE);

    radio::Image back{};
    EXPECT_EQ(radio::decode_data_file(file, back), radio::DataFileCheck::usable);
    EXPECT_EQ(back, image);
}

TEST(DataFileFormat, WhatIsRefusedAndWhatIsCopiedAnyway) {
    radio::Image image{};
    image[100] = 7;
    radio::DataFile good = radio::encode_data_file(image);

    radio::Image out;
    // The filler differs from the 7 that the good image holds at 100, so a copy made by any of the
    // three refused calls would show there.
    out.fill(0x55);
    std::vector<uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_EQ(radio::decode_data_file(longer, out), radio::DataFileCheck::unusable);
    EXPECT_EQ(radio::decode_data_file(std::span(good).first(100), out),
              radio::DataFileCheck::unusable);
    radio::DataFile other = good;
    other[2] = '7';  // RI718
    EXPECT_EQ(radio::decode_data_file(other, out), radio::DataFileCheck::unusable);
    EXPECT_EQ(out[100], 0x55) << "an unusable file leaves the image alone";

    radio::DataFile damaged = good;
    damaged.back() ^= 1;
    // Size and identity still fit, so only the checksum is at fault: the image is copied all the
    // same, and the caller must look at the result before relying on it.
    EXPECT_EQ(radio::decode_data_file(damaged, out), radio::DataFileCheck::bad_checksum);
    EXPECT_EQ(out, image);
}

}  // namespace
