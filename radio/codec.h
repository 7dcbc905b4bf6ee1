// SPDX-License-Identifier: GPL-3.0-or-later
// The codec between a radio's values and its 1688-byte image: pure functions of their
// arguments. Building fills every byte no field names with 0; decoding never fails: every
// value is taken, limited or replaced as the byte map in codec.cpp says.
#pragma once

#include "radio/family.h"
#include "radio/image.h"
#include "radio/records.h"

namespace radio {

// The image of the values. The channels' `wkch` is not in it; nor, in the VHF family, FQRESET.
Image encode(const RadioData& data, Family family);
// The same, written over every byte of `image`.
void encode(const RadioData& data, Family family, ImageRef image);
// The values an image holds. The frequencies are snapped to the raster of the step read from
// the same image; `wkch` is 0, and FQRESET is 0 in the VHF family. The image is not changed.
RadioData decode(ImageView image, Family family);
// The same, written into the values of `into` in place: every value the image holds. What it
// does not hold stays as it was: the channels' `wkch` and, in the VHF family, FQRESET.
void decode(ImageView image, Family family, RadioData& into);
// The radio's serial number (the factory data's SERINO) alone, as decode gives it, in either
// family.
int32_t serial_number(ImageView image);

}  // namespace radio
