#include "runtime/arithmetic.h"

#include <cfenv>
#include <cmath>

#include "runtime/errors.h"

void setArithmeticMode() {
  // The default environment is round to nearest with every exception masked
  // and, on x86-64, the x87 unit at its full 64-bit significand.
  std::fesetenv(FE_DFL_ENV);
}

bool exceedsSingle(Extended value) {
  constexpr Extended kOverflowThreshold = 0x1p128L - 0x1p103L;
  return std::fabs(value) >= kOverflowThreshold;
}

Single storeSingle(Extended value, Location where) {
  if (std::isnan(value) || exceedsSingle(value)) {
    recordFault(kErrorOverflow);
    endStatement(where);
  }
  return static_cast<Single>(value);
}

// rint rounds in the arithmetic mode, to nearest with ties to even; unlike
// nearbyint it does not save and restore the floating-point environment.
int roundToInt16(Extended value, Location where) {
  Extended rounded = std::rint(value);
  if (!(rounded >= -32768.0L && rounded <= 32767.0L)) {
    recordFault(kErrorOverflow);
    endStatement(where);
  }
  return static_cast<int>(rounded);
}
