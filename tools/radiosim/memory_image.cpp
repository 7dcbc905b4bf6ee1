// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    // Half the width is added to the low end, which gives the middle without summing the two ends:
    // for 100 and 200 it is 100 + 50 = 150.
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
    // Receives 500000 above the middle and sends 500000 below it, so the two lie 1000000 apart.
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
    // One byte more than an image, so that a longer file is noticed: a file of 1689 bytes or more
    // reads as 1689 and is turned down.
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < image.size()) {
        // A write may take only a part: after 1000 of 1688 bytes, the next turn writes the other
        // 688 at offset 1000.
        ssize_t w =
            ::pwrite(fd, image.data() + done, image.size() - done, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno, but the caller takes the reason from there.
        if (w == 0) errno = EIO;
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    // A longer file (one put in its place meanwhile) would be no image.
    struct stat st {};
    bool ok =
        done == image.size() && fstat(fd, &st) == 0 &&
        (st.st_size == static_cast<off_t>(done) || ftruncate(fd, static_cast<off_t>(done)) == 0);
    // close may change errno, so the reason of an earlier failure is kept across it. A failing
    // close gives the reason only when everything before it went well.
    int err = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = err;
    return ok;
}

}  // namespace radiosim
