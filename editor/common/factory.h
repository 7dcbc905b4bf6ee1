// The factory data screen of factory mode: the factory rows (model, version, serial number,
// date, rated power, frequency ranges, IF, heterodyne) on the right, the alignment rows on the
// left, and the numeric entry field both columns share.
#pragma once

#include <cstdint>

#include "ibmpcsys/digit_field.h"

// One row of the factory screen: where it is drawn, how it is drawn and changed. `qtsw` is
// not consulted on this screen.
struct comfablock {
    uint8_t locx;
    uint8_t locy;
    void (*dsp_func)(int16_t cmd);                 // null: empty line
    void (*edit_func)(uint16_t key, int16_t cmd);  // null: empty line
    uint8_t qtsw;
};

constexpr int FACT_ROWS = 18;
constexpr int ALIG_ROWS = 18;
// The factory rows of this family (the VHF family has no reset frequency and spaces its
// ranges differently).
const comfablock* FACT();
extern const comfablock FACT_UHF[FACT_ROWS];
extern const comfablock FACT_VHF[FACT_ROWS];
extern const comfablock ALIG[ALIG_ROWS];

// The frequency ceiling of every frequency row, Hz.
constexpr int32_t FACTORY_FREQ_MAX = 999995000;

void edit_fact_data();
void dsp_fact_all();

// The digit fields of the factory and alignment rows: a whole number in `width` places, and
// the rated power's "ddd.d".
DigitField numeric_digits(int width);
extern const DigitField RATED_POWER_FIELD;
// The numeric entry field: W places at (x, y), a whole number up to `bound`. Takes the start
// key (a digit or Enter); returns the accepted number, or -1 when nothing is to be stored.
long numeric_field(uint16_t key, int width, int x, int y, long bound);
// A start key of the numeric rows: a digit or Enter.
bool numeric_start_key(uint16_t key);
long edit_serdat(uint16_t key, int xx, int yy);
int16_t edit_alig_dt(uint16_t key, int xx, int yy);
void edit_1b_set(uint16_t key, int16_t cmd, uint8_t* ptr);

// --- factory rows ---
void dsp_model(int16_t cmd);
void dsp_versi(int16_t cmd);
void dsp_serial(int16_t cmd);
void dsp_date(int16_t cmd);
void dsp_txpow(int16_t cmd);
void dsp_fq1low(int16_t cmd);
void dsp_fq1hi(int16_t cmd);
void dsp_fq2low(int16_t cmd);
void dsp_fq2hi(int16_t cmd);
void dsp_fq3low(int16_t cmd);
void dsp_fq3hi(int16_t cmd);
void dsp_fqrst(int16_t cmd);
void dsp_align(int16_t cmd);
void dsp_iffq(int16_t cmd);
void dsp_hetero(int16_t cmd);
void edit_model(uint16_t key, int16_t cmd);
void edit_versi(uint16_t key, int16_t cmd);
void edit_serial(uint16_t key, int16_t cmd);
void edit_date(uint16_t key, int16_t cmd);
void edit_txpow(uint16_t key, int16_t cmd);
void edit_fq1low(uint16_t key, int16_t cmd);
void edit_fq1hi(uint16_t key, int16_t cmd);
void edit_fq2low(uint16_t key, int16_t cmd);
void edit_fq2hi(uint16_t key, int16_t cmd);
void edit_fq3low(uint16_t key, int16_t cmd);
void edit_fq3hi(uint16_t key, int16_t cmd);
void edit_fqrst(uint16_t key, int16_t cmd);
void edit_align(uint16_t key, int16_t cmd);
void edit_iffq(uint16_t key, int16_t cmd);
void edit_hetero(uint16_t key, int16_t cmd);

// --- alignment rows ---
void dsp_reffq(int16_t cmd);
void dsp_txhpo(int16_t cmd);
void dsp_txlpo(int16_t cmd);
void dsp_voldt(int16_t cmd);
void dsp_sqldt(int16_t cmd);
void dsp_s1met(int16_t cmd);
void dsp_sfmet(int16_t cmd);
void dsp_sensh(int16_t cmd);
void dsp_sensm(int16_t cmd);
void dsp_sensl(int16_t cmd);
void dsp_adjh(int16_t cmd);
void dsp_adjm(int16_t cmd);
void dsp_adjl(int16_t cmd);
void dsp_autal(int16_t cmd);
void dsp_mnlal(int16_t cmd);
void dsp_devsl(int16_t cmd);
void dsp_devaj(int16_t cmd);
void dsp_vcosf(int16_t cmd);
void edit_reffq(uint16_t key, int16_t cmd);
void edit_txhpo(uint16_t key, int16_t cmd);
void edit_txlpo(uint16_t key, int16_t cmd);
void edit_voldt(uint16_t key, int16_t cmd);
void edit_sqldt(uint16_t key, int16_t cmd);
void edit_s1met(uint16_t key, int16_t cmd);
void edit_sfmet(uint16_t key, int16_t cmd);
void edit_sensh(uint16_t key, int16_t cmd);
void edit_sensm(uint16_t key, int16_t cmd);
void edit_sensl(uint16_t key, int16_t cmd);
void edit_adjh(uint16_t key, int16_t cmd);
void edit_adjm(uint16_t key, int16_t cmd);
void edit_adjl(uint16_t key, int16_t cmd);
void edit_autal(uint16_t key, int16_t cmd);
void edit_mnlal(uint16_t key, int16_t cmd);
void edit_devsl(uint16_t key, int16_t cmd);
void edit_devaj(uint16_t key, int16_t cmd);
void edit_vcosf(uint16_t key, int16_t cmd);
