// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_image.h"

#include <cstdio>
#include <cstring>

#include "radio/codec.h"

namespace radiosim {

radio::Image default_image(radio::Family family, int32_t serial) {
    radio::RadioData d = radio::initial_data(family);
    if (serial >= 0) d.factory.SERINO = serial;
    // Channels on the first band of the family: a simplex pair, one with a tone squelch,
    // one repeater channel.
    const radio::FactoryData& f = d.factory;
    int32_t base = f.FQ1RANL + (f.FQ1RANH - f.FQ1RANL) / 2;
    auto program = [&](int ch, int32_t rx, int32_t tx) {
        d.channels[ch].delete_ = 0;
        d.channels[ch].rxfq = rx;
        d.channels[ch].txfq = tx;
    };
    program(0, base, base);
    program(1, base + 12500, base + 12500);
    program(2, base + 25000, base + 25000);
    d.channels[2].tdec = d.channels[2].tenc = 1;
    d.channels[2].tdecfq = d.channels[2].tencfq = 12;  // 100.0 Hz
    program(3, base + 500000, base - 500000);
    d.channels[3].skip = 1;
    program(radio::CH_CAL, base, base);
    program(radio::CH_VFO, base, base);
    d.dialer[0].dialcnt = 3;
    d.dialer[0].dialdt[0] = 1;
    d.dialer[0].dialdt[1] = 2;
    d.dialer[0].dialdt[2] = 3;
    return radio::encode(d, family);
}

bool load_image(const std::string& path, radio::Image& image, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t buf[radio::IMAGE_SIZE + 1];
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    if (n != radio::IMAGE_SIZE) {
        why =
            path + ": not a radio image (" + std::to_string(radio::IMAGE_SIZE) + " bytes expected)";
        return false;
    }
    std::memcpy(image.data(), buf, image.size());
    return true;
}

bool save_image(const std::string& path, const radio::Image& image) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace radiosim
