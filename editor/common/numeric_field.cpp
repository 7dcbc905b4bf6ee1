// The fixed-width numeric entry field of the factory and alignment rows.
#include <algorithm>
#include <cstring>

#include "common/common.h"
#include "common/factory.h"
#include "helpsys/helpsys.h"
#include "ibmpcsys/ibmpcsys.h"

bool numeric_start_key(uint16_t key) {
    char c = static_cast<char>(key & 0xFF);
    return key == key::ENTER || (c >= '0' && c <= '9');
}

long numeric_field(uint16_t key, int width, int x, int y, long bound) {
    char fw[8];
    std::memset(fw, ' ', sizeof fw);
    fw[width] = '\0';
    int in = 0;
    if (key != key::ENTER) fw[in++] = static_cast<char>(key & 0xFF);
    bool entered = false;
    for (;;) {
        con::textattr(ATTR_NORMAL);
        cursor_disp(0);
        con::gotoxy(x, y);
        con::cputs(fw);
        con::gotoxy(x + std::min(in, width - 1), y);
        cursor_disp(1);
        uint16_t k = wait_key();
        char c = static_cast<char>(k & 0xFF);
        if (c >= '0' && c <= '9') {
            if (in == width) {
                std::memmove(fw, fw + 1, width - 1);
                in = width - 1;
            }
            fw[in++] = c;
        } else if (k == key::BACKSPACE) {
            if (in == 0) break;
            fw[--in] = ' ';
        } else if (k == key::ESC || k == key::F4) {
            break;
        } else if (k == key::F1) {
            dsp_help("edit_factory");
        } else if (k == key::ENTER) {
            for (int i = in; i < width; ++i) fw[i] = ' ';
            entered = true;
            break;
        }
    }
    cursor_disp(0);
    if (!entered || fw[0] == ' ') return -1;
    long value = 0;
    for (int i = 0; i < width && fw[i] >= '0' && fw[i] <= '9'; ++i)
        value = value * 10 + fw[i] - '0';
    return value <= bound ? value : -1;
}

long edit_serdat(uint16_t key, int xx, int yy) {
    return numeric_field(key, 6, xx + 21, yy, 999999);
}

int16_t edit_alig_dt(uint16_t key, int xx, int yy) {
    return static_cast<int16_t>(numeric_field(key, 3, xx + 20, yy, 255));
}
