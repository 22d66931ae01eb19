#pragma once
// The powers of ten of both decimal conversions: the number reader's
// N x 10^e and the output's a x 10^n, with the constants and the table of
// exact powers they share.
//
// There are two recipes, and they stay two. The reader multiplies N by the
// exact power 10^k for k <= 18 and divides by it for an exponent down to -18;
// beyond, it forms 10^k from k log2 10 = i + f as 2^i x (2^(f/2))^2, and
// divides by that for a negative exponent. The output multiplies a by the
// exact 10^n for 0 <= n <= 18 and by 2^(n log2 10) = 2^i x 2^f for every other
// n, negative ones included, scaling a by 2^i first. The two round at
// different steps, so for most k the power of one differs from the other's
// in its last bits (the test pins some). Every digit a user sees hangs on
// both bit for bit: the reader decides which single a text is stored as, the
// output which 16 digits a value shows, and those singles and digits are
// fixed, in the x87 build and in the portable one alike. Forming either power
// by the other's recipe, or by any third one, would move the last bit of some
// values and so, now and then, a stored single or a shown digit: each recipe
// must stay exactly as it is.
//
// What each recipe has that the other could not give up: the reader's
// quotient by an exact power makes N / 10^k with k <= 18 one correct
// rounding, as N x 10^k is; the output scales `a` by 2^i before it
// multiplies, so that 10^n itself never has to exist, which would overflow
// for n beyond 4931 (as the smallest extended magnitudes need) or lose the
// bits of a denormal `a`.

#include <array>
#include <cstdint>

#include "runtime/arithmetic.h"
#include "runtime/power_of_two.h"

// log2(10) = 3.32192809488736234787... and log10(2) = 0.30102999566398119521...,
// each rounded to 64 bits.
inline constexpr Extended kLog2Of10 = extended::fromParts(0xD49A784BCD1B8AFE, -62);
inline constexpr Extended kLog10Of2 = extended::fromParts(0x9A209A84FBCFF799, -65);

// 10^0 ... 10^18: each is exact in the 64-bit significand (and in double
// precision), since 5^18 < 2^53.
inline constexpr int kLastExactPowerOfTen = 18;
inline constexpr std::array<Extended, kLastExactPowerOfTen + 1> kExactPowersOfTen = [] {
  std::array<Extended, kLastExactPowerOfTen + 1> powers{};
  std::uint64_t power = 1;
  for (Extended& p : powers) {
    p = static_cast<Extended>(power);
    power *= 10;
  }
  return powers;
}();

// Both recipes are inline: each is a step of every number read or shown.

// n x 10^e as the number reader forms it, for |e| up to a few hundred.
inline Extended timesPowerOfTenAsRead(Extended n, int e) {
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

// a x 10^n as the decimal conversion forms it, for any n whose result is
// finite.
inline Extended timesPowerOfTenAsShown(Extended a, int n) {
  if (n >= 0 && n <= kLastExactPowerOfTen) return a * kExactPowersOfTen[n];
  Extended exponent = n * kLog2Of10;
  Extended whole = extended::floor(exponent);
  return extended::ldexp(a, static_cast<int>(whole)) * twoToTheFraction(exponent - whole);
}
