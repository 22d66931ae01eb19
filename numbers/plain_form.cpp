#include "numbers/plain_form.h"

#include "numbers/decimal_form.h"

namespace {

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
