// SPDX-License-Identifier: GPL-3.0-or-later
// The channel screen: frame and title, status line, column headings and the painters of the
// table cells.
#include <cstdio>
#include <cstring>

#include "cedit/cedit.h"
#include "ibmpcsys/ibmpcsys.h"

ChannelCursor CURSOR;

const char* const nor_func_str[4] = {"F1/Help Info(H)   ", "F2/File & Quit(F) ",
                                     "F3/Option(O)      ", "F4/Transfer(T)    "};

const int CH_COLUMN_X[CH_COLUMNS] = {2, 6, 16, 24, 30, 36, 42, 47, 53, 63, 71, 76};

const ChannelPainter dsp_func[CH_COLUMNS] = {
    disp_dspch, disp_rxf, disp_dec, disp_sql, disp_bclo, disp_scan,
    disp_save,  disp_pri, disp_txf, disp_enc, disp_pow,  disp_ani,
};

namespace {

const char* const HEADING_5[CH_COLUMNS] = {"Dsp", "",    "CTCSS", "SQL",   "",   "SCAN",
                                           "",    "PRI", "",      "CTCSS", "Tx", ""};
const char* const HEADING_6[CH_COLUMNS] = {"Ch", "Rx Freq.", "Decoder",  "Type",    "BCLO", "Skip",
                                           "BS", "Scan",     "Tx Freq.", "Encoder", "Pwr",  "ANI"};

const char* const step[7] = {"5KHz   ", "10KHz  ", "12.5KHz", "15KHz  ",
                             "20KHz  ", "25KHz  ", "30KHz  "};

constexpr int FILE_FIELD = 31;  // columns of the file name on the status line
constexpr int FILE_TAIL = 25;   // columns left for the end of a shortened name

void line_of(int y, uint8_t c) {
    con::gotoxy(1, y);
    for (int x = 0; x < con::WIDTH; ++x) con::putch(c);
}

// "%03d.%04d": whole megahertz, then the rest in 100 Hz units.
void put_freq(int32_t hz, const char* after = "") {
    con::cprintf("%03d.%04d%s", hz / 1000000, (hz % 1000000) / 100, after);
}

const chblock& row_of(int cmdy, int cmdo) {
    return CHDATA[cmdo + cmdy];
}

void cell(int cmdx, int cmdy, const char* text) {
    con::gotoxy(CH_COLUMN_X[cmdx], ch_line(cmdy));
    con::cputs(text);
}

void freq_cell(int cmdx, int cmdy, int32_t hz) {
    con::gotoxy(CH_COLUMN_X[cmdx], ch_line(cmdy));
    put_freq(hz);
}

const char* tone_text(uint8_t index) {
    return index < TONE_COUNT ? TONE_STR[index] : "???.?";
}
const char* on_off(uint8_t flag) {
    return flag ? "on " : "off";
}

// The file name as the status line shows it: whole when it fits, else a drive prefix (or two
// blanks), "/..." and the last path components that fit in 25 columns.
void put_file_name(const char* name) {
    if (std::strlen(name) <= FILE_FIELD) {
        con::cprintf("%-31s", name);
        return;
    }
    bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
                 name[1] == ':';
    con::cprintf("%c%c/...", drive ? name[0] : ' ', drive ? ':' : ' ');
    const char* rest = drive ? name + 2 : name;
    while (std::strlen(rest) > FILE_TAIL) {
        const char* slash = std::strchr(rest, '/');
        if (!slash) {  // one component longer than the field: its end is what tells files apart
            rest += std::strlen(rest) - FILE_TAIL;
            break;
        }
        rest = slash + 1;
    }
    con::cprintf("%-25s", rest);
}

}  // namespace

void start_box() {
    con::textattr(ATTR_NORMAL);
    con::clrscr();
    line_of(1, 0xCD);
    con::gotoxy(2, 2);
    con::cprintf("%s %s", TOP_TITLE, VERSION_TEXT);
    con::gotoxy(44, 2);
    con::cputs(NOTICE_TEXT);
    line_of(4, 0xC4);
    line_of(24, 0xCD);
}

void edit_title() {
    con::textattr(ATTR_BRIGHT);
    for (int i = 0; i < CH_COLUMNS; ++i) {
        con::gotoxy(CH_COLUMN_X[i], 5);
        con::cputs(HEADING_5[i]);
        con::gotoxy(CH_COLUMN_X[i], 6);
        con::cputs(HEADING_6[i]);
    }
}

void dsp_com_data() {
    con::textattr(ATTR_NORMAL);
    con::gotoxy(2, 3);
    con::cputs("Range:");
    put_freq(FQ3RANL, "-");
    put_freq(FQ3RANH, "  ");
    con::cprintf("Step:%s     ", TUSTEP < 7 ? step[TUSTEP] : "       ");
    con::cputs("File:");
    put_file_name(EDITNAME.c_str());
    if (EXTEND == 1) {
        con::gotoxy(61, 4);
        con::cputs("[Factory Mode]");
    }
}

void dsp_chdata(int cmdx, int cmdy, int cmdo, int col) {
    if (cmdx < 0 || cmdx >= CH_COLUMNS || cmdy < 0 || cmdy >= CH_ROWS || cmdo < 0 ||
        cmdo > CH_TOP_MAX)
        return;
    con::textattr(col != 0 ? ATTR_REVERSE : ATTR_NORMAL);
    dsp_func[cmdx](cmdy, cmdo);
}

void dsp_chline(int cmdy, int cmdo) {
    if (cmdy < 0 || cmdy >= CH_ROWS) return;
    con::gotoxy(1, ch_line(cmdy));
    con::clreol();
    for (int x = 0; x < CH_COLUMNS; ++x) dsp_chdata(x, cmdy, cmdo, 0);
}

void dsp_chall(int cmdo) {
    for (int y = 0; y < CH_ROWS; ++y) dsp_chline(y, cmdo);
}

// ---------------------------------------------------------------- the cell painters

void disp_dspch(int cmdy, int cmdo) {
    int ch = cmdo + cmdy;
    char text[16];
    if (ch < CH_CAL)
        std::snprintf(text, sizeof text, "%02d", ch);
    else
        std::snprintf(text, sizeof text, "%s", ch == CH_CAL ? "C " : "V ");
    cell(COL_DSPCH, cmdy, text);
}

void disp_rxf(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    if (c.delete_)
        cell(COL_RXF, cmdy, "---.----");
    else
        freq_cell(COL_RXF, cmdy, c.rxfq);
}

void disp_dec(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_DEC, cmdy, c.delete_ ? "---.-" : c.tdec ? tone_text(c.tdecfq) : "off  ");
}

void disp_sql(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    char text[16];
    if (c.delete_ || QT740SW == 1)
        std::snprintf(text, sizeof text, "----");
    else if (c.sqltype != 0)
        std::snprintf(text, sizeof text, "%03d ", c.dsqcode);
    else
        std::snprintf(text, sizeof text, "Nois");
    cell(COL_SQL, cmdy, text);
}

void disp_bclo(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_BCLO, cmdy, c.delete_ ? "---" : on_off(c.bclo));
}

void disp_scan(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_SCAN, cmdy, (c.delete_ || cmdo + cmdy > 39) ? "---" : on_off(c.skip));
}

void disp_save(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_SAVE, cmdy, c.delete_ ? "---" : on_off(c.save));
}

void disp_pri(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    char text[16];
    if (c.delete_)
        std::snprintf(text, sizeof text, "---");
    else if (!c.prisw)
        std::snprintf(text, sizeof text, "off");
    else if (c.prich == CH_CAL)
        std::snprintf(text, sizeof text, "CAL");
    else if (c.prich == CH_VFO)
        std::snprintf(text, sizeof text, "VFO");
    else
        std::snprintf(text, sizeof text, "%02d ", c.prich);
    cell(COL_PRI, cmdy, text);
}

void disp_txf(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    if (c.delete_)
        cell(COL_TXF, cmdy, "---.----");
    else if (c.txinh)
        cell(COL_TXF, cmdy, "Tx off  ");
    else
        freq_cell(COL_TXF, cmdy, c.txfq);
}

void disp_enc(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_ENC, cmdy, (c.delete_ || c.txinh) ? "---.-" : c.tenc ? tone_text(c.tencfq) : "off  ");
}

void disp_pow(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    const char* text = "???";
    if (c.delete_ || c.txinh)
        text = "---";
    else if (c.txpow == 1)
        text = "Low";
    else if (c.txpow == 2)
        text = "Mid";
    else if (c.txpow == 3)
        text = "Hi ";
    cell(COL_POW, cmdy, text);
}

void disp_ani(int cmdy, int cmdo) {
    const chblock& c = row_of(cmdy, cmdo);
    cell(COL_ANI, cmdy, (c.delete_ || c.txinh || QT740SW == 1) ? "---" : on_off(c.pttid));
}
