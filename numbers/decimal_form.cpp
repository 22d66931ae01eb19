/*
 * Turns an extended value into a sign, at most 16 decimal digits and a power of ten. The binary
 * exponent gives an estimate of the decimal one; whole numbers below 2^52 are then written out
 * directly, and other magnitudes are scaled and rounded to a whole number of 16 digits.
 */
#include "numbers/decimal_form.h"

#include <cstdint>

#include "numbers/powers_of_ten.h"
#include "runtime/errors.h"
#include "runtime/program_end.h"

namespace {

constexpr Extended kLowestSixteenDigits = 1'000'000'000'000'000;
constexpr Extended kSeventeenDigits = 10'000'000'000'000'000;

// Callers pass at most 16 digits, as `digits` holds 17 characters with the final zero. The do loop
// gives zero its one digit.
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

}  // namespace

DecimalForm toDecimalForm(Extended value, Location where) {
  if (!extended::isfinite(value)) raiseError(kErrorOverflow, where);
  DecimalForm form;
  // Zero has no binary exponent for ilogb to find, so it leaves here, with `negative` still false.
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
  Extended s = timesPowerOfTenAsShown(a, 15 - k);
  int q = k - 15;
  // For 1/16, e2 is -4 and k is -1: s = 6.25 x 10^14 is one digit short, so it becomes
  // 6250000000000000 with q = -17.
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
