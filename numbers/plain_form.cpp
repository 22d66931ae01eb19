#include "numbers/plain_form.h"

#include <cstdint>

#include "numbers/powers_of_ten.h"
#include "runtime/program_end.h"

namespace {

constexpr Extended kLowestSixteenDigits = 1'000'000'000'000'000;
constexpr Extended kSeventeenDigits = 10'000'000'000'000'000;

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

// The fixed notation reaches down to 16 places: the point before all digits.
constexpr int kLowestFixedExponent = -16;
constexpr int kExponentDigits = 3;

void put(PlainText& plain, char c) { plain.text[plain.length++] = c; }

void putDigits(PlainText& plain, const char* digits, int count) {
  for (int i = 0; i < count; ++i) put(plain, digits[i]);
}

// Zeros at the end of a fraction say nothing; the point goes with them when
// no digit is left after it.
void dropTrailingZeros(PlainText& plain, int pointAt) {
  while (plain.length > pointAt + 1 && plain.text[plain.length - 1] == '0') --plain.length;
  if (plain.length == pointAt + 1) --plain.length;
}

void putFixed(PlainText& plain, const DecimalForm& form) {
  int before = form.digitCount + form.exponent;
  putDigits(plain, form.digits, before);
  int pointAt = plain.length;
  put(plain, '.');
  putDigits(plain, form.digits + before, -form.exponent);
  dropTrailingZeros(plain, pointAt);
}

// The decimal exponent with at least three digits ("E+020", "E-007"); only
// extended magnitudes beyond 1E+999 or below 1E-999 need a fourth.
void putExponent(PlainText& plain, int exponent) {
  put(plain, 'E');
  put(plain, exponent < 0 ? '-' : '+');
  int magnitude = exponent < 0 ? -exponent : exponent;
  char reversed[8];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 || count < kExponentDigits);
  while (count > 0) put(plain, reversed[--count]);
}

void putExponentForm(PlainText& plain, const DecimalForm& form) {
  put(plain, form.digits[0]);
  int pointAt = plain.length;
  put(plain, '.');
  putDigits(plain, form.digits + 1, form.digitCount - 1);
  dropTrailingZeros(plain, pointAt);
  putExponent(plain, form.digitCount - 1 + form.exponent);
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
  Extended s = timesPowerOfTenAsShown(a, 15 - k);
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

PlainText formatPlain(Extended value, Location where) {
  DecimalForm form = toDecimalForm(value, where);
  PlainText plain;
  put(plain, form.negative ? '-' : ' ');
  if (form.exponent == 0) {
    putDigits(plain, form.digits, form.digitCount);
  } else if (form.exponent >= kLowestFixedExponent && form.exponent < 0) {
    putFixed(plain, form);
  } else {
    putExponentForm(plain, form);
  }
  put(plain, ' ');
  return plain;
}
