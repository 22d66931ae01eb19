#include "numbers/parse_number.h"

#include <cstdint>

#include "numbers/powers_of_ten.h"

namespace {

using namespace number_syntax;

// N holds the first 19 significant digits: 10^19 - 1 < 2^64, so N is exact
// in the 64-bit significand, and N x 10^k or N / 10^k, k <= 18, rounds once.
constexpr int kKeptDigits = 19;
constexpr std::uint64_t kTenToTheKeptDigits = 10'000'000'000'000'000'000u;

// The decimal exponents of a value's leading digit within which the value
// is formed from its digits: magnitudes from 10^-306 up to 10^324, the
// smallest and largest that 18 digits with an exponent within +-306 can
// spell, so each of those is formed from its digits however it is written.
// A larger value is beyond every single either way: it is formed with its
// leading digit at 10^323, and its store stops with error 6. A smaller one
// is zero in every single: it reads as a zero of its sign. The powers this
// takes, up to 10^324, lie far inside the 64-bit format and within the range
// for which the fractions of the recipe's 2^f are checked.
constexpr int kLowestLeadingExponent = -306;
constexpr int kHighestLeadingExponent = 323;

// An exponent's magnitude stops growing here: far beyond any count of digits
// a text can set against it, it decides what the true magnitude would.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;

constexpr std::uint32_t kMaxRadixValue = 0xFFFF;

// "&" [H|B|O|Q] digits: a 16-bit pattern read as two's complement. `found`
// tells whether the text was a number.
Extended parseRadix(Scan& scan, bool& found) {
  scan.skip();
  int base = readBase(scan);
  if (radixDigitValue(scan.peek()) >= base) return 0;
  std::uint32_t value = 0;
  for (int digit; (digit = radixDigitValue(scan.peek())) < base; scan.skip()) {
    value = value * base + digit;
    if (value > kMaxRadixValue) return 0;
  }
  found = true;
  return value > 0x7FFF ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

// The significant digits of a decimal number, before and after its point:
// the first 19 in N, and of the others only the first, which rounds N, and
// their count, which moves the decimal exponent.
struct Mantissa {
  std::uint64_t n = 0;
  int dropped = 0;        // significant digits after those in n
  bool roundsUp = false;  // the first dropped digit is 5 or more
};

void dropDigit(Mantissa& m, char digit) {
  if (m.dropped == 0) m.roundsUp = digit >= '5';
  ++m.dropped;
}

// Reads a run of digits and returns its length. A digit joins N while N has
// fewer than 19 significant digits; while N is 0 a digit is a leading zero,
// which leaves it 0 and counts for nothing but that length.
int readDigits(Scan& scan, Mantissa& m) {
  int start = scan.at;
  for (char c; isDecimalDigit(c = scan.peek()); scan.skip()) {
    if (m.n < kTenToTheKeptDigits / 10) {
      m.n = m.n * 10 + (c - '0');
      continue;
    }
    dropDigit(m, c);
  }
  return scan.at - start;
}

// The dropped digits round N to nearest, a first dropped 5 upward. N is then
// within half a unit of its last digit of the written value, 5 x 10^-19 of it
// at most, where cutting them off would leave up to twice that, always toward
// zero. A tie (a 5 and only zeros after it) goes up: the value rounds twice
// more, to 64 bits and to a single, and no rule at this digit could make the
// three roundings one.
void roundKeptDigits(Mantissa& m) {
  if (!m.roundsUp) return;
  if (++m.n < kTenToTheKeptDigits) return;
  m.n = kTenToTheKeptDigits / 10;  // 10^19 would be a twentieth digit
  ++m.dropped;
}

// The letter, an optional sign and at least one digit; without a digit the
// text is no number.
bool readExponent(Scan& scan, std::int64_t& exponent) {
  scan.skip();
  bool negative = skipSign(scan);
  if (!isDecimalDigit(scan.peek())) return false;
  std::int64_t magnitude = 0;
  for (; isDecimalDigit(scan.peek()); scan.skip()) {
    if (magnitude < kExponentCap) magnitude = magnitude * 10 + (scan.peek() - '0');
  }
  exponent = negative ? -magnitude : magnitude;
  return true;
}

Extended signedZero(bool negative) { return negative ? -Extended{} : Extended{}; }

int digitCount(std::uint64_t n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

// N x 10^effective, with its sign, where the value may lie outside the
// magnitudes formed from the digits.
Extended valueAtTheBounds(bool negative, std::uint64_t n, std::int64_t effective) {
  if (n == 0) return signedZero(negative);
  std::int64_t leading = effective + digitCount(n) - 1;
  if (leading < kLowestLeadingExponent) return signedZero(negative);
  if (leading > kHighestLeadingExponent) effective -= leading - kHighestLeadingExponent;
  Extended value = static_cast<Extended>(n);
  return timesPowerOfTenAsRead(negative ? -value : value, static_cast<int>(effective));
}

// N x 10^effective, with its sign; a zero N keeps the sign too.
Extended decimalValue(bool negative, std::uint64_t n, std::int64_t effective) {
  // With at most 19 digits N has its leading digit within these bounds.
  bool inside = effective >= kLowestLeadingExponent &&
                effective <= kHighestLeadingExponent - (kKeptDigits - 1);
  if (!inside) return valueAtTheBounds(negative, n, effective);
  Extended value = static_cast<Extended>(n);
  return timesPowerOfTenAsRead(negative ? -value : value, static_cast<int>(effective));
}

// [sign] digits [. digits] [E|D [sign] digits]
Extended parseDecimal(Scan& scan, bool& found) {
  bool negative = skipSign(scan);
  Mantissa m;
  int digits = readDigits(scan, m);
  int fractionDigits = 0;
  if (scan.peek() == '.') {
    scan.skip();
    fractionDigits = readDigits(scan, m);
  }
  if (digits == 0 && fractionDigits == 0) return 0;
  std::int64_t exponent = 0;
  if (isExponentLetter(scan.peek()) && !readExponent(scan, exponent)) return 0;
  found = true;
  roundKeptDigits(m);
  return decimalValue(negative, m.n, exponent - fractionDigits + m.dropped);
}

// The shape of a number, for numberTextOf: the same syntax, its digits
// counted and not valued.

// Passes over a run of digits of `base` and returns their count.
int takeDigits(Scan& scan, int base, NumberText& number) {
  int count = 0;
  for (char c; radixDigitValue(c = scan.peek()) < base; scan.skip()) {
    ++count;
    number.nonZeroDigit = number.nonZeroDigit || c != '0';
  }
  return count;
}

NumberText radixNumber(Scan& scan) {
  NumberText number;
  number.radix = true;
  scan.skip();
  int base = readBase(scan);
  if (takeDigits(scan, base, number) > 0) number.length = scan.at;
  return number;
}

NumberText decimalNumber(Scan& scan) {
  NumberText number;
  skipSign(scan);
  int digits = takeDigits(scan, 10, number);
  if (scan.peek() == '.') {
    scan.skip();
    digits += takeDigits(scan, 10, number);
  }
  if (digits == 0) return {};
  if (isExponentLetter(scan.peek())) {
    scan.skip();
    skipSign(scan);
    number.exponentWithoutDigits = !isDecimalDigit(scan.peek());
    while (isDecimalDigit(scan.peek())) scan.skip();
  }
  number.length = scan.at;
  return number;
}

}  // namespace

Extended parseNumber(const char* text, int length) {
  int numberLength = 0;
  return parseNumber(text, length, numberLength);
}

Extended parseNumber(const char* text, int length, int& numberLength) {
  Scan scan{text, length};
  bool found = false;
  const Extended value = scan.peek() == '&' ? parseRadix(scan, found) : parseDecimal(scan, found);
  numberLength = found ? scan.at : 0;
  return value;
}

NumberText numberTextOf(std::string_view text) {
  Scan scan{text.data(), static_cast<int>(text.size())};
  if (scan.peek() == '&') return radixNumber(scan);
  return decimalNumber(scan);
}
