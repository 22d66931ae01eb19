#pragma once
// The shortest decimal of a single: what a script or a reader is shown of
// a stored value, as few digits as tell it from every other single.

#include <string>

#include "runtime/arithmetic.h"

// The shortest decimal that reads back to `value` as the same single, in
// the shorter of the fixed and the exponent notation ("66.47", "1e+20",
// "-0").
std::string shortestDecimal(Single value);
