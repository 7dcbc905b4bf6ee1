// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/family.h"

namespace radio {

// Builds a family's starting tables: initial_data takes a RadioData as constructed and replaces
// only its factory part with what initial_factory copies from the family's bands.
FactoryData initial_factory(Family f) {
    const FamilyBands& b = bands(f);
    FactoryData d;
    d.FQ1RANL = b.fq1_low;
    d.FQ1RANH = b.fq1_high;
    d.FQ2RANL = b.fq2_low;
    d.FQ2RANH = b.fq2_high;
    d.FQ3RANL = b.fq3_low;
    d.FQ3RANH = b.fq3_high;
    d.FQRESET = b.has_reset_freq ? b.reset_freq : 0;
    return d;
}

RadioData initial_data(Family f) {
    RadioData d;
    d.factory = initial_factory(f);
    return d;
}

}  // namespace radio
