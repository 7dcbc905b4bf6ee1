#include "memory_image.h"

#include <cstdio>
#include <cstring>

#include "trans/trans.h"

namespace radiosim {

void default_image(uint8_t (&image)[CLONE_SIZE]) {
    reset_editor_globals();
    // Channels on the first band of the family: a simplex pair, one with a tone squelch,
    // one repeater channel.
    int32_t base = FQ1RANL + (FQ1RANH - FQ1RANL) / 2;
    auto program = [](int ch, int32_t rx, int32_t tx) {
        CHDATA[ch].delete_ = 0;
        CHDATA[ch].rxfq = rx;
        CHDATA[ch].txfq = tx;
    };
    program(0, base, base);
    program(1, base + 12500, base + 12500);
    program(2, base + 25000, base + 25000);
    CHDATA[2].tdec = CHDATA[2].tenc = 1;
    CHDATA[2].tdecfq = CHDATA[2].tencfq = 12;  // 100.0 Hz
    program(3, base + 500000, base - 500000);
    CHDATA[3].skip = 1;
    program(CH_CAL, base, base);
    program(CH_VFO, base, base);
    DIALDATA[0].dialcnt = 3;
    DIALDATA[0].dialdt[0] = 1;
    DIALDATA[0].dialdt[1] = 2;
    DIALDATA[0].dialdt[2] = 3;
    set_clone_buff(image);
    reset_editor_globals();
}

bool load_image(const std::string& path, uint8_t (&image)[CLONE_SIZE], std::string& why) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t buf[CLONE_SIZE + 1];
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    if (n != CLONE_SIZE) {
        why = path + ": not a radio image (" + std::to_string(CLONE_SIZE) + " bytes expected)";
        return false;
    }
    std::memcpy(image, buf, CLONE_SIZE);
    return true;
}

bool save_image(const std::string& path, const uint8_t (&image)[CLONE_SIZE]) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(image, 1, CLONE_SIZE, f) == CLONE_SIZE;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace radiosim
