// SPDX-License-Identifier: GPL-3.0-or-later
// The channel screen: frame and title, status line, column headings and the painters of the
// table cells.
#include <cstdio>
#include <cstring>

#include "cedit/cedit.h"
#include "filesel/filesel.h"
#include "ibmpcsys/ibmpcsys.h"
#include "ibmpcsys/shown_names.h"
#include "platform/cp437.h"
#include "platform/paths.h"

// Paints the channel screen: the frame and title, the status line, and a table that shows 17 rows
// of CHDATA at a time. A repaint goes from dsp_chall through dsp_chline to dsp_chdata, which
// checks the position, sets the attribute and calls the column's painter through dsp_func. The
// painters write in the current attribute and check no bounds, so a direct caller has to see to
// both. start_box clears the whole screen and therefore comes before the headings, the status line
// and the table.
ChannelCursor CURSOR;

const char* const nor_func_str[4] = {"F1/Help Info(H)   ", "F2/File & Quit(F) ",
                                     "F3/Option(O)      ", "F4/Transfer(T)    "};

// Indexed by cmdx, so the order has to follow ChColumn, as in CH_COLUMN_X and the heading tables.
const ChannelPainter dsp_func[CH_COLUMNS] = {
    disp_dspch, disp_rxf, disp_dec, disp_sql, disp_bclo, disp_scan,
    disp_save,  disp_pri, disp_txf, disp_enc, disp_pow,  disp_ani,
};

namespace {

// The 31 columns are the six of the prefix ("C:/..." or two blanks and "/...") plus FILE_TAIL. The
// widths in the formats of put_file_name repeat both numbers and have to change with them.
constexpr int FILE_FIELD = 31;  // columns of the file name on the status line
constexpr int FILE_TAIL = 25;   // columns left for the end of a shortened name

void line_of(int y, uint8_t c) {
    con::gotoxy(1, y);
    for (int x = 0; x < con::WIDTH; ++x) con::putch(c);
}

// The cell of column cmdx in screen row cmdy, with the text the radio layer gives it.
void paint_cell(int cmdx, int cmdy, int cmdo) {
    const int ch = cmdo + cmdy;
    con::gotoxy(CH_COLUMN_X[cmdx], ch_line(cmdy));
    con::cputs(radio::channel_cell(CHDATA[ch], ch, cmdx, current_model()).c_str());
}

// The file name as the status line shows it, a cell a character: whole when it fits, else a
// drive prefix (or two blanks), the separator and "..." and the last path components that fit
// in 25 columns.
// A name longer than that on its own keeps its start and its end around the part that told it
// from its neighbours in the list it was chosen from, as the list's rows do.
void put_file_name(const std::string& path) {
    const std::string name = platform::screen_cells(path);
    if (name.size() <= FILE_FIELD) {
        con::put_cells(padded(name, FILE_FIELD));
        return;
    }
    const std::string start = shortened_start(name);
    con::put_cells(start);
    std::string rest = name.substr(start[0] == ' ' ? 0 : 2);
    while (rest.size() > FILE_TAIL) {
        size_t slash = platform::next_separator(rest, 0);
        if (slash == std::string::npos) {  // one component longer than the field
            rest = cut_showing(rest, FILE_TAIL, chosen_name_part(path));
            break;
        }
        rest.erase(0, slash + 1);
    }
    con::put_cells(padded(rest, FILE_TAIL));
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
        con::cputs(radio::CH_HEADING_1[i]);
        con::gotoxy(CH_COLUMN_X[i], 6);
        con::cputs(radio::CH_HEADING_2[i]);
    }
}

void dsp_com_data() {
    con::textattr(ATTR_NORMAL);
    con::gotoxy(2, 3);
    con::cputs("Range:");
    con::cprintf("%s-%s  ", radio::megahertz(FQ3RANL).c_str(), radio::megahertz(FQ3RANH).c_str());
    con::cprintf("Step:%-7s     ", TUSTEP < radio::CH_STEP_COUNT ? radio::STEP_TEXTS[TUSTEP] : "");
    con::cputs("File:");
    put_file_name(EDITNAME);
    if (EXTEND == 1) {
        con::gotoxy(61, 4);
        con::cputs("[Factory Mode]");
    }
}

void dsp_chdata(int cmdx, int cmdy, int cmdo, int col) {
    // With these limits the highest table row is 25 + 16 = 41; the painters index CHDATA by cmdo +
    // cmdy and rely on it.
    if (cmdx < 0 || cmdx >= CH_COLUMNS || cmdy < 0 || cmdy >= CH_ROWS || cmdo < 0 ||
        cmdo > CH_TOP_MAX)
        return;
    con::textattr(col != 0 ? ATTR_REVERSE : ATTR_NORMAL);
    dsp_func[cmdx](cmdy, cmdo);
}

void dsp_chline(int cmdy, int cmdo) {
    // Checked here as well because the line is cleared before dsp_chdata makes its own check.
    if (cmdy < 0 || cmdy >= CH_ROWS) return;
    con::gotoxy(1, ch_line(cmdy));
    con::clreol();
    // Every cell is painted in the normal attribute, so the reversed cursor cell has to be painted
    // again after a line or table repaint.
    for (int x = 0; x < CH_COLUMNS; ++x) dsp_chdata(x, cmdy, cmdo, 0);
}

void dsp_chall(int cmdo) {
    for (int y = 0; y < CH_ROWS; ++y) dsp_chline(y, cmdo);
}

// ---------------------------------------------------------------- the cell painters

void disp_dspch(int cmdy, int cmdo) {
    paint_cell(COL_DSPCH, cmdy, cmdo);
}
void disp_rxf(int cmdy, int cmdo) {
    paint_cell(COL_RXF, cmdy, cmdo);
}
void disp_dec(int cmdy, int cmdo) {
    paint_cell(COL_DEC, cmdy, cmdo);
}
void disp_sql(int cmdy, int cmdo) {
    paint_cell(COL_SQL, cmdy, cmdo);
}
void disp_bclo(int cmdy, int cmdo) {
    paint_cell(COL_BCLO, cmdy, cmdo);
}
void disp_scan(int cmdy, int cmdo) {
    paint_cell(COL_SCAN, cmdy, cmdo);
}
void disp_save(int cmdy, int cmdo) {
    paint_cell(COL_SAVE, cmdy, cmdo);
}
void disp_pri(int cmdy, int cmdo) {
    paint_cell(COL_PRI, cmdy, cmdo);
}
void disp_txf(int cmdy, int cmdo) {
    paint_cell(COL_TXF, cmdy, cmdo);
}
void disp_enc(int cmdy, int cmdo) {
    paint_cell(COL_ENC, cmdy, cmdo);
}
void disp_pow(int cmdy, int cmdo) {
    paint_cell(COL_POW, cmdy, cmdo);
}
void disp_ani(int cmdy, int cmdo) {
    paint_cell(COL_ANI, cmdy, cmdo);
}
