#include "numbers/shortest_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// `decimal` (of `digits` significant digits) in the notation "%g" chooses,
// or in the fixed one where "%g" takes the exponent for a whole number
// that is no longer written out: 10, not 1e+01; 1e+20, not
// 100000000000000000000.
void writeNotation(double decimal, int digits, char (&text)[48]) {
  std::snprintf(text, sizeof text, "%.*g", digits, decimal);
  if (std::strchr(text, 'e') == nullptr || decimal < 1) return;
  char fixed[48];
  std::snprintf(fixed, sizeof fixed, "%.0f", decimal);
  if (std::strlen(fixed) <= std::strlen(text)) std::memcpy(text, fixed, sizeof fixed);
}

// Of the decimals with `digits` significant digits, the nearest to `value`
// and the one on either side of it; a single whose significand is a power
// of two has its lower neighbour nearer than its upper one, so the nearest
// decimal may miss it where the next one up reads back. Writes the first
// that reads back as `value`, and returns whether there was one.
bool decimalOfDigits(Single value, int digits, char (&text)[48]) {
  char nearest[32];
  std::snprintf(nearest, sizeof nearest, "%.*e", digits - 1, static_cast<double>(value));
  // d.ddd...e±x: the digits as a whole number, and the exponent of the last.
  char* exponent = nullptr;
  long long whole = 0;
  for (char* c = nearest; *c != '\0'; ++c) {
    if (*c >= '0' && *c <= '9') whole = whole * 10 + (*c - '0');
    if (*c == 'e') {
      exponent = c + 1;
      break;
    }
  }
  if (exponent == nullptr) return false;
  const long exponentOfLast = std::strtol(exponent, nullptr, 10) - (digits - 1);
  for (long long step : {0, -1, 1}) {
    char candidate[48];
    std::snprintf(candidate, sizeof candidate, "%lldE%ld", whole + step, exponentOfLast);
    if (std::strtof(candidate, nullptr) != value) continue;
    writeNotation(std::strtod(candidate, nullptr), digits, text);
    return true;
  }
  return false;
}

}  // namespace

std::string shortestDecimal(Single value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string sign = value < 0 ? "-" : "";
  char text[48];
  // Nine digits tell every single apart.
  for (int digits = 1; digits <= 9; ++digits)
    if (decimalOfDigits(std::fabs(value), digits, text)) return sign + text;
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::fabs(value)));
  return sign + text;
}
