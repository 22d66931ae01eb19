#include "runtime/arithmetic.h"

#include <cfenv>

#include "runtime/program_end.h"

void setArithmeticMode() {
  // The default environment is round to nearest with every exception masked
  // and, on x86-64, the x87 unit at its full 64-bit significand.
  std::fesetenv(FE_DFL_ENV);
}

bool exceedsSingle(Extended value) {
  constexpr Extended kOverflowThreshold = extended::fromParts((std::uint64_t{1} << 25) - 1, 103);
  return extended::fabs(value) >= kOverflowThreshold;
}

Single storeSingle(Extended value, Location where) {
  if (extended::isnan(value) || exceedsSingle(value)) raiseError(kErrorOverflow, where);
  return static_cast<Single>(value);
}

int roundToInt16(Extended value, Location where) {
  Extended rounded = extended::rint(value);
  if (!(rounded >= -32768 && rounded <= 32767)) raiseError(kErrorOverflow, where);
  return static_cast<int>(rounded);
}
