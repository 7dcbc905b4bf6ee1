// COMMON: the table-driven screens of the radio's option, auto-dialer, factory and alignment
// data, and the option printout.
#pragma once

// Runs the factory data screen until Esc or F4.
void edit_fact_data();
