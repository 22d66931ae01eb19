#include "numbers/decimal_form.h"

#include <cstdint>

#include "runtime/errors.h"
#include "runtime/program_end.h"
#include "runtime/power_of_two.h"

namespace {

// log10(2) = 0.30102999566398119521... and log2(10) = 3.32192809488736234787...,
// each rounded to 64 bits.
constexpr Extended kLog10Of2 = extended::fromParts(0x9A209A84FBCFF799, -65);
constexpr Extended kLog2Of10 = extended::fromParts(0xD49A784BCD1B8AFE, -62);
constexpr Extended kLowestSixteenDigits = 1'000'000'000'000'000;
constexpr Extended kSeventeenDigits = 10'000'000'000'000'000;
constexpr int kLastExactPower = 18;

// 10^0 ... 10^18: every one of them is exact in double precision.
constexpr double kExactPowersOfTen[kLastExactPower + 1] = {
    1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

void putWholeDigits(DecimalForm& form, std::uint64_t whole) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  for (int i = 0; i < count; ++i) form.digits[i] = reversed[count - 1 - i];
  form.digits[count] = '\0';
  form.digitCount = count;
}

// a x 10^n. Beyond the exact table the factor is 2^(n log2 10): a power of two
// times 2 raised to the fraction of the exponent. The power of two is applied
// to `a` itself, which is exact and gives the same product as applying the
// whole factor, yet cannot overflow where 10^n alone would (n beyond 4931,
// for the smallest extended magnitudes) nor lose the bits of a denormal `a`.
Extended timesPowerOfTen(Extended a, int n) {
  if (n >= 0 && n <= kLastExactPower) return a * static_cast<Extended>(kExactPowersOfTen[n]);
  Extended exponent = n * kLog2Of10;
  Extended whole = extended::floor(exponent);
  return extended::ldexp(a, static_cast<int>(whole)) * twoToTheFraction(exponent - whole);
}

}  // namespace

DecimalForm toDecimalForm(Extended value, Location where) {
  if (!extended::isfinite(value)) raiseError(kErrorOverflow, where);
  DecimalForm form;
  if (value == 0) {
    putWholeDigits(form, 0);
    return form;
  }
  form.negative = value < 0;
  Extended a = extended::fabs(value);
  int e2 = extended::ilogb(a);
  int k = static_cast<int>(extended::rint(e2 * kLog10Of2));
  if (k >= 0 && k <= 15 && a == extended::trunc(a)) {
    putWholeDigits(form, static_cast<std::uint64_t>(a));
    return form;
  }
  Extended s = timesPowerOfTen(a, 15 - k);
  int q = k - 15;
  if (s < kLowestSixteenDigits) {
    s *= 10;
    q = k - 16;
  }
  Extended whole = extended::rint(s);
  // Just below 10^15 the scaled value times ten can round up to 10^16, a
  // seventeenth digit: that is 10^15 of the next decade.
  if (whole >= kSeventeenDigits) {
    whole = kLowestSixteenDigits;
    ++q;
  }
  putWholeDigits(form, static_cast<std::uint64_t>(whole));
  form.exponent = q;
  return form;
}
