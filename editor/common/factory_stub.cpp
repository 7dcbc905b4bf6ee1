// Placeholder until the factory data editor lands: it shows nothing.
#include "common/common.h"

void edit_fact_data() {}
