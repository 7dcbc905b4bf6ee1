// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's memory image and the file that keeps it between runs.
#pragma once

#include <string>

#include "radio/family.h"
#include "radio/image.h"

namespace radiosim {

// What a radio holds fresh from its box, for the family: the editor's start-up tables with a
// few channels, the CAL channel, the VFO and one dialer memory programmed; the serial number
// given (a negative one: the start-up tables' own).
radio::Image default_image(radio::Family family, int32_t serial = -1);

// Reads the image from `path`; false (with a reason) when the file is not a 1688-byte image.
bool load_image(const std::string& path, radio::Image& image, std::string& why);
// Writes it whole into the file at `path` (made when missing), in place: the radio calls this
// between taking a block and answering it, so it must not wait on the disk. Replacing the file
// through a temporary one and a rename has the file system write the new file out at once,
// which on a busy disk takes seconds, longer than the PC waits for the answer. A reader in the
// middle of a write may find it half done, as a radio's memory is while it stores a block.
// False (errno set) when it could not be written.
bool save_image(const std::string& path, const radio::Image& image);

}  // namespace radiosim
