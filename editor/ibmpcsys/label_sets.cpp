// SPDX-License-Identifier: GPL-3.0-or-later
// The label sets several screens share.
#include "ibmpcsys/ibmpcsys.h"

FuncLabels UNDOFUNC = {F1_HELP_INFO, F2_NONE, F3_NONE, F4_CANCEL};
FuncLabels RETURN_LABELS = {F1_HELP_INFO, F2_NONE, F3_NONE, F4_RETURN_EDITOR};
FuncLabels BLANK_LABELS = {F1_NONE, F2_NONE, F3_NONE, F4_NONE};
