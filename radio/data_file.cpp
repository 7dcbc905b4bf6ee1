// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/data_file.h"

#include <algorithm>

namespace radio {

// Packs an image between the identity and its checksum, and unpacks it by the same offsets, so a
// file made by the first function passes the second as usable.
DataFile encode_data_file(ImageView image) {
    DataFile file{};
    std::copy_n(IDENTITY, IDENTITY_SIZE, file.begin());
    std::copy(image.begin(), image.end(), file.begin() + IDENTITY_SIZE);
    file.back() = checksum(image);
    return file;
}

DataFileCheck decode_data_file(std::span<const uint8_t> file, ImageRef image) {
    // The length is tested first, so the reads below stay inside the span.
    if (file.size() != DATA_FILE_SIZE ||
        !std::equal(IDENTITY, IDENTITY + IDENTITY_SIZE, file.begin()))
        return DataFileCheck::unusable;
    auto body = file.subspan(IDENTITY_SIZE, IMAGE_SIZE);
    std::copy(body.begin(), body.end(), image.begin());
    return checksum(image) == file.back() ? DataFileCheck::usable : DataFileCheck::bad_checksum;
}

}  // namespace radio
