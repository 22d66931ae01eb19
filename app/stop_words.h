#pragma once
// An error stop in plain words, for the line on standard error after the
// run: what failed, and the table file and row it concerns, e.g.
//
//   whist: R3.DAT: table file not found (error 53 at 204)
//   whist: S3.DAT, row n = 8: a denominator is zero (error 11 at 240)
//
// The screen's report stays as it is; this line only tells a user (or a
// script's log) what the numbers mean.

#include <string>

#include "runtime/program_end.h"

// The line for the error stop `end`, with its line end; "" for an end of
// another kind. The table involved is the one the table files touched last.
std::string errorStopInWords(const ProgramEnd& end);
