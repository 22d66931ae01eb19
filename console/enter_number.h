#pragma once
// One keyboard entry of one number.

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct Console;

// With `cue`, "? " is written first. The number is taken from the start of
// the typed line, after blanks, with a comma read as the decimal point; a
// value beyond single range stops with error 6 at `where`, after the entry's
// line end.
Single enterNumber(Console& console, bool cue, Location where);
