#pragma once
// One keyboard entry of one number.

#include "console/key_source.h"
#include "runtime/arithmetic.h"
#include "runtime/locations.h"

// With `cue`, "? " is written first. The number is taken from the start of
// the typed line, after blanks, with a comma read as the decimal point; a
// value beyond single range stops with error 6 at `where`, after the entry's
// line end.
Single enterNumber(KeySource& keys, bool cue, Location where);
