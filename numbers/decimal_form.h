#pragma once
// The one decimal conversion behind both number output forms: up to 16
// significant digits of the extended value.

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct DecimalForm {
  bool negative = false;  // only below zero; a zero of either sign is not negative
  char digits[17] = {};   // 1 ... 16 digits, no leading zeros ("0" for zero), zero-terminated
  int digitCount = 0;
  int exponent = 0;  // magnitude = digits x 10^exponent
};

// Stops with error 6 at `where` when the value is not finite.
DecimalForm toDecimalForm(Extended value, Location where);
