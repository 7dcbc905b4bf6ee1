// SPDX-License-Identifier: GPL-3.0-or-later
// The hex dump of the working image: layout, scrolling and its bounds, the last line beyond
// the image, the sums, and the screen given back when it closes.
#include <string>
#include <vector>

#include "support/screen_fixture.h"
#include "trans/trans.h"

namespace {

// Drives the dump with scripted keys and reads the result back from the screen cells. The fixture
// fills the image with a ramp, so the bytes on a line tell where in the image it came from. Tests
// that look at an open dump go through open_dump(), which ends when the script runs dry; the one
// that closes it calls data_dump() directly. Others skip the keys and draw with data_dump_all() or
// data_dump_line(), which also serve as the reference for what scrolling leaves behind.
class HexDump : public ScreenTest {
protected:
    // Byte i holds i modulo 256, so the pattern repeats every 16 lines. The loops below call this
    // again for each case, so that no case starts from the image or screen of the one before.
    void SetUp() override {
        ScreenTest::SetUp();
        for (int i = 0; i < CLONE_SIZE; ++i) CLONEBUFF[i] = static_cast<uint8_t>(i);
    }
    // Runs the dump with the keys typed so far and leaves it open when they are used up.
    void open_dump() {
        // Running out of keys is the expected way out: the exception leaves data_dump() before it
        // can restore the screen, so the window stays there to be read. A normal return means some
        // key closed it.
        try {
            data_dump();
            FAIL() << "the dump closed";
        } catch (const platform::ScriptExhausted&) {
        }
    }
    // The 16 lines of the window as text.
    static std::vector<std::string> lines() {
        std::vector<std::string> v;
        for (int y = 7; y <= 22; ++y) v.push_back(row(y, 12, 69));
        return v;
    }
};

TEST_F(HexDump, TopPage) {
    CHDATA[0].rxfq = 123'456'700;  // the tables are not what is shown
    open_dump();
    EXPECT_ROW(5, 13, " DATA HEX DUMP ");
    EXPECT_ROW(23, 48, " [\x18\x19] [PgUp/PgDn] ");
    EXPECT_ROW(6, 12, "Addr +0 +1 +2 +3 +4 +5 +6 +7  +8 +9 +A +B +C +D +E +F |Sum");
    // 00 to 0F add up to 120, which is 78 in hex. Each later line of the ramp adds a multiple of
    // 256 to that, so its sum reads the same.
    EXPECT_ROW(7, 12, "000: 00 01 02 03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F | 78");
    EXPECT_ROW(8, 12, "010: 10 11 12 13 14 15 16 17  18 19 1A 1B 1C 1D 1E 1F | 78");
    EXPECT_ROW(22, 12, "0F0: F0 F1 F2 F3 F4 F5 F6 F7  F8 F9 FA FB FC FD FE FF | 78");
    EXPECT_EQ(con::cell_at(10, 5).ch, 0xDA);
    EXPECT_EQ(con::cell_at(71, 23).ch, 0xD9);
    EXPECT_EQ(attr(12, 7), 0x70);
    EXPECT_EQ(attr(69, 22), 0x70);
    std::string bar;
    for (const char* name : {"F1/", "F2/", "F3/", "F4/"})
        bar += " " + std::string(name) + std::string(16, ' ');
    EXPECT_EQ(row(25), bar);
}

TEST_F(HexDump, ScrollingAndItsBounds) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        const char* top;
    } cases[] = {
        {"Up on the top page", {key::UP}, "000:"},
        {"Down", {key::DOWN}, "010:"},
        {"Down, Up", {key::DOWN, key::UP}, "000:"},
        {"PgDn", {key::PGDN}, "080:"},
        {"PgUp from 0", {key::PGUP}, "000:"},
        {"PgUp from 128", {key::PGDN, key::PGUP}, "000:"},
        {"PgUp from 144", {key::PGDN, key::DOWN, key::PGUP}, "010:"},
        {"PgUp from 112", {key::PGDN, key::UP, key::PGUP}, "000:"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (uint16_t k : c.keys) type(k);
        open_dump();
        EXPECT_EQ(row(7, 12, 15), c.top) << c.name << "\n" << dump();
        // a line scrolled in by a block move reads as a full redraw of the same offset
        std::vector<std::string> shown = lines();
        // stoi stops at the colon, so "080:" gives 128. The lines were copied before this call,
        // since it draws over them.
        data_dump_all(std::stoi(c.top, nullptr, 16));
        EXPECT_EQ(lines(), shown) << c.name;
    }
}

TEST_F(HexDump, TheBottomOfTheImage) {
    // Ten pages and two lines: 10 * 128 + 2 * 16 = 1312, from which one more page lands exactly on
    // 1440, the last top offset.
    const std::vector<uint16_t> to_1312 = {key::PGDN, key::PGDN, key::PGDN, key::PGDN,
                                           key::PGDN, key::PGDN, key::PGDN, key::PGDN,
                                           key::PGDN, key::PGDN, key::DOWN, key::DOWN};
    struct Case {
        const char* name;
        std::vector<uint16_t> extra;
        const char* top;
    } cases[] = {
        {"at 1312", {}, "520:"},
        {"PgDn from 1312", {key::PGDN}, "5A0:"},
        {"PgDn from 1328", {key::DOWN, key::PGDN}, "5A0:"},
        {"PgDn from 1440", {key::PGDN, key::PGDN}, "5A0:"},
        {"Down from 1424", {key::PGDN, key::UP, key::DOWN}, "5A0:"},
        {"Down at 1440", {key::PGDN, key::DOWN}, "5A0:"},
        {"Up from 1440", {key::PGDN, key::UP}, "590:"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (uint16_t k : to_1312) type(k);
        for (uint16_t k : c.extra) type(k);
        open_dump();
        EXPECT_EQ(row(7, 12, 15), c.top) << c.name << "\n" << dump();
        std::vector<std::string> shown = lines();
        data_dump_all(std::stoi(c.top, nullptr, 16));
        EXPECT_EQ(lines(), shown) << c.name;
    }
}

TEST_F(HexDump, LastLineShowsZerosBeyondTheImage) {
    // With the top at 1440, the window's last line starts at 1440 + 15 * 16 = 1680 (690), where
    // only eight bytes of the image remain. 1 to 8 add up to 36, 24 in hex, so the zeros after
    // them add nothing to the sum.
    for (int i = 0; i < 8; ++i) CLONEBUFF[0x690 + i] = static_cast<uint8_t>(i + 1);
    data_dump_all(1440);
    EXPECT_ROW(7, 12, "5A0: A0 A1 A2 A3 A4 A5 A6 A7  A8 A9 AA AB AC AD AE AF | 78");
    EXPECT_ROW(22, 12, "690: 01 02 03 04 05 06 07 08  00 00 00 00 00 00 00 00 | 24");
}

TEST_F(HexDump, SumIsModulo256) {
    // 16 * 255 = 4080, FF0 in hex, of which the low byte F0 is shown.
    for (int i = 0; i < 16; ++i) CLONEBUFF[0x0F0 + i] = 0xFF;
    data_dump_line(15, 0);
    EXPECT_ROW(22, 12, "0F0: FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF | F0");
    EXPECT_EQ(con::cell_at(70, 22).ch, ' ');  // 58 columns wide
}

TEST_F(HexDump, AnyOtherKeyGivesTheScreenBack) {
    const uint16_t closing[] = {key::ESC, key::ENTER, 0x1E61 /* a */, key::F1,
                                key::F4,  key::F10,   key::HOME,      key::SPACE};
    for (uint16_t k : closing) {
        SetUp();
        // Letters run along both axes and attributes alternate by column, so a cell lost or put
        // back in the wrong column shows up.
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                con::screen().cells[y][x] = {static_cast<uint8_t>('A' + (x + y) % 26),
                                             static_cast<uint8_t>(x % 2 ? 0x07 : 0x1F)};
        con::Screen before = con::screen();
        // Scrolling first makes sure that what comes back is the screen from before the dump
        // opened, not something saved along the way.
        type(key::PGDN);
        type(key::DOWN);
        type(k);
        data_dump();
        EXPECT_TRUE(term.script_done());
        for (int y = 0; y < 24; ++y)  // the caller redraws its own label bar on row 25
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(con::screen().cells[y][x], before.cells[y][x])
                    << "key " << std::hex << k << " at " << x + 1 << "," << y + 1;
    }
}

TEST_F(HexDump, TypedAheadKeysAreDropped) {
    // 080 shows that PgDn was acted on; had the Esc behind it counted, the dump would have closed
    // and open_dump() would fail.
    type_ahead({{key::PGDN}, {key::ESC}});
    open_dump();
    EXPECT_EQ(row(7, 12, 15), "080:") << dump();
}

}  // namespace
