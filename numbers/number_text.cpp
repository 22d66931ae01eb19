/*
 * Measures the number at the start of a text with one Scan that only moves forward: a leading "&"
 * selects the radix form, anything else the decimal one. Both count digits through takeDigits, and
 * the length stays 0 unless a digit was found.
 */
#include "numbers/number_text.h"

#include "numbers/number_syntax.h"

namespace {

using namespace number_syntax;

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
    // The length still takes in the letter and its sign: "1.5e+" gives 5 with this set.
    number.exponentWithoutDigits = !isDecimalDigit(scan.peek());
    while (isDecimalDigit(scan.peek())) scan.skip();
  }
  number.length = scan.at;
  return number;
}

}  // namespace

NumberText numberTextOf(std::string_view text) {
  Scan scan{text.data(), static_cast<int>(text.size())};
  if (scan.peek() == '&') return radixNumber(scan);
  return decimalNumber(scan);
}
