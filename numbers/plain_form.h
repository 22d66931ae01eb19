#pragma once
// The plain form: a sign position, the significant digits, one blank; and
// the one decimal conversion behind both number output forms, the plain one
// and the picture: up to 16 significant digits of the extended value.

#include <string_view>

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

struct PlainText {
  // Code page 866; at most 24 characters, 25 for an extended magnitude whose
  // decimal exponent needs four digits.
  char text[32] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Stops with error 6 at `where` when the value is not finite.
PlainText formatPlain(Extended value, Location where);
