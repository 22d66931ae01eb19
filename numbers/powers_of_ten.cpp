/*
 * Splits the exponent times log2 10 into a whole part, applied by ldexp, and a fraction raised by
 * twoToTheFraction, unless the table holds the power.
 */
#include "numbers/powers_of_ten.h"

#include "runtime/power_of_two.h"

Extended timesPowerOfTenAsRead(Extended n, int e) {
  int k = e < 0 ? -e : e;
  if (k <= kLastExactPowerOfTen) return e < 0 ? n / kExactPowersOfTen[k] : n * kExactPowersOfTen[k];
  Extended binaryExponent = k * kLog2Of10;
  Extended whole = extended::floor(binaryExponent);
  Extended halfFractionPower = twoToTheFraction((binaryExponent - whole) / 2);
  Extended fractionPower = halfFractionPower * halfFractionPower;
  int shift = static_cast<int>(whole);
  if (e < 0) return extended::ldexp(n / fractionPower, -shift);
  return extended::ldexp(n * fractionPower, shift);
}

Extended timesPowerOfTenAsShown(Extended a, int n) {
  if (n >= 0 && n <= kLastExactPowerOfTen) return a * kExactPowersOfTen[n];
  Extended exponent = n * kLog2Of10;
  // Floor goes down, so the fraction is never negative: n = -20 gives -66.44, split as -67 and
  // 0.56.
  Extended whole = extended::floor(exponent);
  return extended::ldexp(a, static_cast<int>(whole)) * twoToTheFraction(exponent - whole);
}
