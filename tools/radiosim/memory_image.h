// The radio's memory image and the file that keeps it between runs.
#pragma once

#include <cstdint>
#include <string>

#include "edit.h"

namespace radiosim {

// What a radio holds fresh from its box, for the family in use: the editor's start-up
// tables with a few channels, the CAL channel, the VFO and one dialer memory programmed.
void default_image(uint8_t (&image)[CLONE_SIZE]);

// Reads the image from `path`; false (with a reason) when the file is not a 1688-byte image.
bool load_image(const std::string& path, uint8_t (&image)[CLONE_SIZE], std::string& why);
// Writes it whole, through a temporary file, so a reader never sees half an image.
bool save_image(const std::string& path, const uint8_t (&image)[CLONE_SIZE]);

}  // namespace radiosim
