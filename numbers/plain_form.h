#pragma once
// The plain form: a sign position, the significant digits, one blank.

#include <string_view>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct PlainText {
  // Code page 866; at most 24 characters, 25 for an extended magnitude whose
  // decimal exponent needs four digits.
  char text[32] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Stops with error 6 at `where` when the value is not finite.
PlainText formatPlain(Extended value, Location where);
