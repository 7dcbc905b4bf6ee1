// SPDX-License-Identifier: GPL-3.0-or-later
// The channel data file: the identity, the 1688-byte image, and the checksum of the image
// (the complement of its 8-bit sum, as a block's). Both families read and write the same.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "radio/image.h"

namespace radio {

constexpr int DATA_FILE_SIZE = IDENTITY_SIZE + IMAGE_SIZE + 1;
using DataFile = std::array<uint8_t, DATA_FILE_SIZE>;

// The file's bytes around an image.
DataFile encode_data_file(ImageView image);

enum class DataFileCheck {
    usable,
    unusable,      // wrong length or identity: the image is left as it was
    bad_checksum,  // the image is copied out all the same
};
// Tests a file's bytes and copies its image out.
DataFileCheck decode_data_file(std::span<const uint8_t> file, ImageRef image);

}  // namespace radio
