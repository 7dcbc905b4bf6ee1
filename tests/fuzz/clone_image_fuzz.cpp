// Arbitrary 1688-byte images (the input cut or padded with zeros) through the image decoder,
// the builder and the decoder again, in both families. Aborts when the second decode gives
// other tables than the first, when decoding changes the image, or when a decoded value
// breaks the limits of the byte map.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cedit/cedit.h"
#include "edit.h"
#include "trans/trans.h"

namespace {

struct Tables {
    ChannelTables channels = CHANNELS;
    OptionData options = OPTIONS;
    FactoryData factory = FACTORY;
    AlignmentData alignment = ALIGNMENT;
    bool operator==(const Tables&) const = default;
};

void check(bool ok) {
    if (!ok) std::abort();
}

void check_limits() {
    for (int i = 0; i < CH_COUNT; ++i) {
        const chblock& ch = CHDATA[i];
        check(ch.rxfq >= 0 && ch.rxfq <= 999'995'000 && ch.rxfq % 2'500 == 0);
        check(ch.txfq >= 0 && ch.txfq <= 999'995'000 && ch.txfq % 2'500 == 0);
        check(ch.tdecfq < TONE_CODE_COUNT && ch.tencfq < TONE_CODE_COUNT);
        check(ch.prich <= CH_VFO && ch.dsqcode >= 0 && ch.dsqcode <= 999);
        check(ch.delete_ <= 1 && (i < CH_CAL || ch.delete_ == 0));
    }
    for (const dialblock& d : DIALDATA) check(d.dialcnt <= 16);
    check(TUSTEP < CH_STEP_COUNT && MODELNO <= 32767 && PASSSTR <= 9999 && VCOSFT <= 9999);
    check(DEVIAJD <= 3 && TOTTIME <= 63 && SERINO <= 999'999 && PRODATE <= 999'999);
    check(FQ3RANH <= 999'995'000 && IFFREQ <= 999'995'000 && FQRESET <= 999'995'000);
}

void round_trip(const uint8_t* image) {
    uint8_t copy[CLONE_SIZE];
    std::memcpy(copy, image, CLONE_SIZE);
    get_clone_buff(image);
    check(std::memcmp(copy, image, CLONE_SIZE) == 0);
    check_limits();
    Tables first;
    uint8_t built[CLONE_SIZE];
    set_clone_buff(built);
    get_clone_buff(built);
    check(Tables{} == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t image[CLONE_SIZE] = {};
    std::memcpy(image, data, size < sizeof image ? size : sizeof image);
    for (const FamilyProfile* p : {&UHF_PROFILE, &VHF_PROFILE}) {
        set_profile(*p);
        reset_editor_globals();
        init_chdata();
        round_trip(image);
    }
    return 0;
}
