/*
 * Finds how far the number at the start of a text reaches, without computing its value. A Scan
 * moves forward over the text, and its final position becomes the length; a length of 0 means that
 * no number stands there. An & leads to radixNumber, anything else to decimalNumber.
 */
#include "app/number_text.h"

namespace {

struct Scan {
  std::string_view text;
  std::size_t at = 0;

  // The '\0' past the end matches no digit, sign or letter, so the loops stop there without a
  // bounds test.
  char peek() const { return at < text.size() ? text[at] : '\0'; }
  bool take(char a, char b) {
    if (peek() != a && peek() != b) return false;
    ++at;
    return true;
  }
};

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A digit 0 ... 9, A ... Z (either case) of `base`.
bool isRadixDigit(char c, int base) {
  // Stays too large for each base in use unless the character is a digit or letter.
  int value = 36;
  if (isDecimalDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
  return value < base;
}

int radixBase(Scan& scan) {
  if (scan.take('H', 'h')) return 16;
  if (scan.take('B', 'b')) return 2;
  if (scan.take('O', 'o') || scan.take('Q', 'q')) return 8;
  // A bare & means octal: "&19" stops at the 9 with length 2.
  return 8;
}

void takeDigits(Scan& scan, NumberText& number) {
  for (; isDecimalDigit(scan.peek()); ++scan.at) {
    ++number.digits;
    number.nonZeroDigit = number.nonZeroDigit || scan.peek() != '0';
  }
}

NumberText radixNumber(Scan& scan) {
  NumberText number;
  number.radix = true;
  ++scan.at;
  int base = radixBase(scan);
  for (; isRadixDigit(scan.peek(), base); ++scan.at) {
    ++number.digits;
    number.nonZeroDigit = number.nonZeroDigit || scan.peek() != '0';
  }
  if (number.digits > 0) number.length = static_cast<int>(scan.at);
  return number;
}

NumberText decimalNumber(Scan& scan) {
  NumberText number;
  scan.take('+', '-');
  takeDigits(scan, number);
  if (scan.take('.', '.')) takeDigits(scan, number);
  // Drops a sign or point already passed, so "-." has length 0.
  if (number.digits == 0) return {};
  if (scan.take('E', 'e') || scan.take('D', 'd')) {
    scan.take('+', '-');
    number.exponentWithoutDigits = !isDecimalDigit(scan.peek());
    while (isDecimalDigit(scan.peek())) ++scan.at;
  }
  number.length = static_cast<int>(scan.at);
  return number;
}

}  // namespace

NumberText numberTextOf(std::string_view text) {
  Scan scan{text};
  if (scan.peek() == '&') return radixNumber(scan);
  return decimalNumber(scan);
}
