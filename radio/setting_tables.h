// SPDX-License-Identifier: GPL-3.0-or-later
// The option, factory and alignment settings, one table each (radio/settings.h says what a
// setting is). Constant, so that the screens can build their grids from them at compile time.
#pragma once

#include "radio/settings.h"
#include "radio/value_text.h"

namespace radio {
namespace setting_data {

inline constexpr const char* DSEN[2] = {"Disable", "Enable"};
inline constexpr const char* OFFON[2] = {"Off", "On"};
// The settings whose code 0 means "Enable" show "Disable" for any other code.
inline constexpr const char* ENABLED_AT_0[2] = {DSEN[1], DSEN[0]};
inline constexpr const char* LOW_PTT[2] = {"Low PTT", "Burst"};
inline constexpr const char* LCD_SHOWS[2] = {"Freq.", "Ch."};
inline constexpr const char* KL_FL[4] = {"Normal", "KL", "FL", "Error"};
inline constexpr const char* DTMF_TIMES[4] = {"60ms", "80ms", "160ms", "200ms"};
inline constexpr const char* FREQ_RANGE[2] = {"Default", "Expanded"};
inline constexpr const char* BURST_DELAYS[4] = {"0.1s", "0.4s", "0.7s", "1.0s"};
inline constexpr const char* CONV_MODES[4] = {"Normal", "Normal", "Trunk", "Conv."};
inline constexpr const char* HETERO_SIDES[2] = {"Upper", "Lower"};
inline constexpr const char* DEVIATIONS[2] = {"5.0KHz", "2.5KHz"};
inline constexpr const char* DEVIATION_ADJUST[3] = {"L", "M", "H"};

// The serial number and the production date: six digits (the field of edit_serdat).
inline constexpr ValueFormat SIX_DIGITS = number("%06ld   ");
inline constexpr EditRule SIX_DIGIT_FIELD = digits(6, 999999);
// The thirteen adjustment bytes: three digits, at most 255 (the field of edit_1b_set).
inline constexpr ValueFormat BYTE_SHOWN = number("%03d      ");
inline constexpr EditRule BYTE_FIELD = digits(3, 255);

using O = OptionData;
using F = FactoryData;
using A = AlignmentData;

// clang-format off
inline constexpr OptionSetting OPTION_SETTINGS[] = {
    // cell  item   label                  value        shown                step        qtsw
    {0,  {"lptt",   "Lower PTT key:",      &O::LOWPTT,   texts(LOW_PTT),      TOGGLE,     1}},
    {1,  {"scop",   "Scanning operation:", &O::SCANOP,   texts(ENABLED_AT_0), TOGGLE}},
    {2,  {"burst",  "Tone burst:",         &O::TOBURST,  texts(ENABLED_AT_0), TOGGLE}},
    {4,  {"apo",    "Auto power off:",     &O::APOFLAG,  texts(OFFON),        TOGGLE}},
    {5,  {"lcd",    "LCD Display:",        &O::LCDDSP,   texts(LCD_SHOWS),    TOGGLE}},
    {6,  {"moni",   "MONI key:",           &O::MONIKEY,  texts(ENABLED_AT_0), TOGGLE}},
    {7,  {"batt",   "Batt low indicator:", &O::LOWBATT,  texts(OFFON),        TOGGLE}},
    {8,  {"pochg",  "Power change:",       &O::PWRCHG,   texts(ENABLED_AT_0), TOGGLE}},
    // KLFLKEY under "KL/FL:", and in the next cell KLFLSW under "KL/FL Key:"
    {9,  {"klfl",   "KL/FL:",              &O::KLFLKEY,  texts(KL_FL),        bounded(2)}},
    {10, {"tsqchg", "TSQ Status change:",  &O::TSQCHG,   texts(ENABLED_AT_0), TOGGLE}},
    {11, {"kflsw",  "KL/FL Key:",          &O::KLFLSW,   texts(ENABLED_AT_0), TOGGLE}},
    {14, {"tottm",  "Time out timer:",     &O::TOTTIME,  HALF_MINUTES,        wrap(15)}},
    {15, {"step",   "Tuning step:",        &O::TUSTEP,   texts(STEP_TEXTS),   bounded(6)}},
    {16, {"totpe",  "TOT Penalty:",        &O::TOTPENA,  SECONDS,             wrap(15)}},
    {17, {"ovwr",   "Ch Data Overwrite:",  &O::OVERWR,   texts(ENABLED_AT_0), TOGGLE}},
    {20, {"mf1st",  "DTMF 1st digit:",     &O::DTMF1ST,  texts(DTMF_TIMES),   wrap(3),    1}},
    {21, {"rxexp",  "RX Freq. range:",     &O::RXFQEXP,  texts(FREQ_RANGE),   TOGGLE}},
    {22, {"mftxi",  "DTMF TX interval:",   &O::DTMFTXIT, texts(DTMF_TIMES),   wrap(3),    1}},
    {23, {"txexp",  "TX RX Freq. range:",  &O::TXFQEXP,  texts(FREQ_RANGE),   TOGGLE}},
    {24, {"mfbur",  "DTMF burst delay:",   &O::DTMFBUR,  texts(BURST_DELAYS), wrap(3),    1}},
    {25, {"conv",   "Forced Conv.mode:",   &O::CONVMODE, texts(CONV_MODES),   CONV_CYCLE, 1}},
};

// The max entry of a range directly follows its mine entry.
inline constexpr FactorySetting FACTORY_SETTINGS[] = {
    // UHF VHF item     label                 value        shown                    edit
    {0,  0,  {"model",  "Model No.:",         &F::MODELNO,  number("%05u    "),      digits(5, 32767)}},
    {1,  1,  {"versi",  "Version:",           &F::MODELVER, number("%02u       "),   digits(2, 99)}},
    {2,  2,  {"serial", "Serial No.:",        &F::SERINO,   SIX_DIGITS,              SIX_DIGIT_FIELD}},
    {3,  3,  {"date",   "Production date:",   &F::PRODATE,  SIX_DIGITS,              SIX_DIGIT_FIELD}},
    {4,  4,  {"txpow",  "Rated TX power:",    &F::RTXPOW,   tenths("%03d.%01d    "), TENTHS_FIELD}},
    {6,  6,  {"fq1low", "Freq. range1 mine:", &F::FQ1RANL,  MEGAHERTZ,               RANGE_LOW}},
    {7,  7,  {"fq1hi",  "Freq. range1 max:",  &F::FQ1RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {8,  9,  {"fq2low", "Freq. range2 mine:", &F::FQ2RANL,  MEGAHERTZ,               RANGE_LOW}},
    {9,  10, {"fq2hi",  "Freq. range2 max:",  &F::FQ2RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {10, 12, {"fq3low", "Freq. range3 mine:", &F::FQ3RANL,  MEGAHERTZ,               RANGE_LOW}},
    {11, 13, {"fq3hi",  "Freq. range3 max:",  &F::FQ3RANH,  MEGAHERTZ,               RANGE_HIGH}},
    {13, -1, {"fqrst",  "Reset Freq.:",       &F::FQRESET,  MEGAHERTZ,               FREQUENCY}},
    {15, 15, {"align",  "Alignment mode:",    &F::ALIGNSW,  texts(OFFON),            TOGGLE}},
    {16, 16, {"iffq",   "IF:",                &F::IFFREQ,   MEGAHERTZ,               FREQUENCY}},
    {17, 17, {"hetero", "Heterodyne:",        &F::HETERO,   texts(HETERO_SIDES),     TOGGLE}},
};

// In the order of the lines.
inline constexpr Setting ALIGNMENT_SETTINGS[ALIGNMENT_ENTRIES] = {
    // item   label                value        shown                       edit
    // reference, power, volume and squelch
    {"reffq", "Ref Freq:",         &A::REFFQDA, BYTE_SHOWN,                 BYTE_FIELD},
    {"txhpo", "TX Power H:",       &A::TXHPOW,  BYTE_SHOWN,                 BYTE_FIELD},
    {"txlpo", "TX Power L:",       &A::TXLPOW,  BYTE_SHOWN,                 BYTE_FIELD},
    {"voldt", "Volume:",           &A::VOLDAT,  BYTE_SHOWN,                 BYTE_FIELD},
    {"sqldt", "Squelch:",          &A::SQLDAT,  BYTE_SHOWN,                 BYTE_FIELD},
    // S meter levels
    {"s1met", "S Meter 1:",        &A::SMT1LV,  BYTE_SHOWN,                 BYTE_FIELD},
    {"sfmet", "S Meter F:",        &A::SMTFLV,  BYTE_SHOWN,                 BYTE_FIELD},
    // maximum sensitivity and frequency adjustments, H M L
    {"sensh", "Max Sens H:",       &A::MAXSNSH, BYTE_SHOWN,                 BYTE_FIELD},
    {"sensm", "Max Sens M:",       &A::MAXSNSM, BYTE_SHOWN,                 BYTE_FIELD},
    {"sensl", "Max Sens L:",       &A::MAXSNSL, BYTE_SHOWN,                 BYTE_FIELD},
    {"adjh",  "Adjust Freq H:",    &A::AJDFQH,  BYTE_SHOWN,                 BYTE_FIELD},
    {"adjm",  "Adjust Freq M:",    &A::AJDFQM,  BYTE_SHOWN,                 BYTE_FIELD},
    {"adjl",  "Adjust Freq L:",    &A::AJDFQL,  BYTE_SHOWN,                 BYTE_FIELD},
    // switches
    {"autal", "Auto alignment:",   &A::AUTALG,  texts(OFFON),               TOGGLE},
    {"mnlal", "Manual alignment:", &A::MNLALG,  texts(OFFON),               TOGGLE},
    {"devsl", "Deviation select:", &A::DEVISL,  texts(DEVIATIONS),          TOGGLE},
    // L (0) -> M (1) -> H (2) -> L; a code 3 from an image shows as L
    {"devaj", "Deviation adjust:", &A::DEVIAJD, texts(DEVIATION_ADJUST, 0), bounded(2)},
    {"vcosf", "VCO shift:",        &A::VCOSFT,  number("%04dMHz  "),        digits(4, 9999)},
};
// clang-format on

}  // namespace setting_data

using setting_data::ALIGNMENT_SETTINGS;
using setting_data::DSEN;
using setting_data::FACTORY_SETTINGS;
using setting_data::OFFON;
using setting_data::OPTION_SETTINGS;

// The setting in a cell of the option grid, or null.
constexpr const Setting* option_in_cell(int cell) {
    for (const OptionSetting& o : OPTION_SETTINGS)
        if (o.cell == cell) return &o.setting;
    return nullptr;
}

}  // namespace radio
