#include "numbers/parse_number.h"

#include <cstdint>

#include "numbers/powers_of_ten.h"

namespace {

// More digits than this are no number: at most 18 decimal digits always fit
// the 64-bit significand, so N is exact.
constexpr int kMaxDigits = 18;
// An exponent's digits beyond this value make the text no number.
constexpr int kMaxExponentDigitsValue = 324;
// With an exponent part, the effective exponent must lie within +-306.
constexpr int kMaxEffectiveExponent = 306;
constexpr std::uint32_t kMaxRadixValue = 0xFFFF;

// A read position in the caller's text; nothing at or beyond `length` is
// ever looked at. Past the end it sees a zero byte, which fits nowhere.
struct Scan {
  const char* text;
  int length;
  int at = 0;

  char peek() const { return at < length ? text[at] : '\0'; }
  void skip() { ++at; }
};

char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a radix digit 0 ... 9, A ... Z; 36 for any other byte.
int radixDigitValue(char c) {
  if (isDecimalDigit(c)) return c - '0';
  char upper = upperCase(c);
  if (upper >= 'A' && upper <= 'Z') return upper - 'A' + 10;
  return 36;
}

bool skipSign(Scan& scan) {
  char c = scan.peek();
  if (c != '+' && c != '-') return false;
  scan.skip();
  return c == '-';
}

int readBase(Scan& scan) {
  switch (upperCase(scan.peek())) {
    case 'H': scan.skip(); return 16;
    case 'B': scan.skip(); return 2;
    case 'O':
    case 'Q': scan.skip(); return 8;
    default: return 8;  // "&" directly followed by digits is octal
  }
}

// "&" [H|B|O|Q] digits: a 16-bit pattern read as two's complement.
Extended parseRadix(Scan& scan) {
  scan.skip();
  int base = readBase(scan);
  if (radixDigitValue(scan.peek()) >= base) return 0;
  std::uint32_t value = 0;
  for (int digit; (digit = radixDigitValue(scan.peek())) < base; scan.skip()) {
    value = value * base + digit;
    if (value > kMaxRadixValue) return 0;
  }
  return value > 0x7FFF ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

// Reads decimal digits into `n` while counting all of them; once the count
// passes the limit the number is rejected anyway, so `n` stops growing.
void readDigits(Scan& scan, std::uint64_t& n, int& count) {
  for (; isDecimalDigit(scan.peek()); scan.skip()) {
    if (++count <= kMaxDigits) n = n * 10 + (scan.peek() - '0');
  }
}

bool isExponentLetter(char c) {
  char upper = upperCase(c);
  return upper == 'E' || upper == 'D';
}

// The letter, an optional sign and at least one digit; false when the
// exponent makes the text no number.
bool readExponent(Scan& scan, int& exponent) {
  scan.skip();
  bool negative = skipSign(scan);
  if (!isDecimalDigit(scan.peek())) return false;
  int magnitude = 0;
  for (; isDecimalDigit(scan.peek()); scan.skip()) {
    magnitude = magnitude * 10 + (scan.peek() - '0');
    if (magnitude > kMaxExponentDigitsValue) return false;
  }
  exponent = negative ? -magnitude : magnitude;
  return true;
}

// [sign] digits [. digits] [E|D [sign] digits]
Extended parseDecimal(Scan& scan) {
  bool negative = skipSign(scan);
  std::uint64_t n = 0;
  int digits = 0;
  readDigits(scan, n, digits);
  int fractionDigits = 0;
  if (scan.peek() == '.') {
    scan.skip();
    int integerDigits = digits;
    readDigits(scan, n, digits);
    fractionDigits = digits - integerDigits;
  }
  if (digits == 0 || digits > kMaxDigits) return 0;
  bool hasExponent = isExponentLetter(scan.peek());
  int exponent = 0;
  if (hasExponent && !readExponent(scan, exponent)) return 0;
  int effective = exponent - fractionDigits;
  if (hasExponent && (effective < -kMaxEffectiveExponent || effective > kMaxEffectiveExponent)) {
    return 0;
  }
  Extended value = static_cast<Extended>(n);
  // A "-" before a zero keeps its sign: a negative zero.
  return timesPowerOfTenAsRead(negative ? -value : value, effective);
}

}  // namespace

Extended parseNumber(const char* text, int length) {
  Scan scan{text, length};
  if (scan.peek() == '&') return parseRadix(scan);
  return parseDecimal(scan);
}
