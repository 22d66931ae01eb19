#pragma once
// The main loop: both tables of the chosen system, row by row.

#include "runtime/arithmetic.h"

struct Run;

// Opens the tables, draws the headings, reads, computes and shows every row
// of the two tables of system `system`, closes the tables and ends the run.
[[noreturn]] void runTablePass(Run& run, Single k, Single system);
