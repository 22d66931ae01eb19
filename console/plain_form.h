#pragma once
// The plain form: a sign position, the significant digits, one blank.

#include <string_view>

#include "runtime/arithmetic.h"
#include "runtime/locations.h"

struct PlainText {
  char text[32] = {};  // code page 866; at most 24 characters
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Stops with error 6 at `where` when the value is not finite.
PlainText formatPlain(Extended value, Location where);
