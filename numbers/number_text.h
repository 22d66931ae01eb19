#pragma once
// The shape of the number at the start of a text, by the one syntax that
// parseNumber reads: how far it reaches and what in it can make it read as
// 0. parseNumber gives the value; this tells what of the text it took, so
// that the text after it, which a run ignores, can be shown.
//
//   [sign] digits [. digits] [E|D [sign] digits]    or    & [H|B|O|Q] digits

#include <string_view>

struct NumberText {
  // The bytes of the number; 0 when the text begins with none.
  int length = 0;
  // One of its digits before the exponent is not 0.
  bool nonZeroDigit = false;
  bool radix = false;
  // An exponent letter with no digit after it: the text is then no number.
  bool exponentWithoutDigits = false;
};

// `text` holds at most INT_MAX bytes, as parseNumber's texts do.
NumberText numberTextOf(std::string_view text);
