#pragma once
// The one text syntax of numbers, typed or read from a table file:
//
//   [sign] digits [. digits] [E|D [sign] digits]    or    & [H|B|O|Q] digits
//
// Letters are read in either case. parseNumber gives a text's value;
// numberTextOf tells what of the text the number took, so that the text
// after it, which a run ignores, can be shown.

#include <string_view>

#include "runtime/arithmetic.h"

// Reads a number from the start of `text` (`length` bytes, possibly 0) and
// returns its value with a 64-bit significand. Never fails: a text that is no
// number gives 0, and whatever follows the number is left unread.
// Skips no blanks of its own. A number is read by its value, whatever its
// count of digits; a magnitude of 10^324 or more comes out far beyond the
// single range (from 10^323 on), one below 10^-306 as a zero of its sign.
Extended parseNumber(const char* text, int length);

// The same, and how much of the text the number took: its length in bytes,
// or 0 for a text that is no number (also one that gives 0 for being none,
// as "&H10000" or "1E" do). What follows it is the rest of the text.
Extended parseNumber(const char* text, int length, int& numberLength);

// The shape of the number at the start of a text: how far it reaches and
// what in it can make it read as 0.
struct NumberText {
  // The bytes of the number; 0 when the text begins with none.
  int length = 0;
  // One of its digits before the exponent is not 0.
  bool nonZeroDigit = false;
  bool radix = false;
  // An exponent letter with no digit after it: the text is then no number.
  bool exponentWithoutDigits = false;
};

// `text` holds at most INT_MAX bytes, as parseNumber's texts do.
NumberText numberTextOf(std::string_view text);

// The letters, digits and marks of the syntax, as every reader of it takes
// them.
namespace number_syntax {

// A read position in the caller's text; nothing at or beyond `length` is
// ever looked at. Past the end it sees a zero byte, which fits nowhere.
struct Scan {
  const char* text;
  int length;
  int at = 0;

  char peek() const { return at < length ? text[at] : '\0'; }
  void skip() { ++at; }
};

constexpr char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a radix digit 0 ... 9, A ... Z; 36 for any other byte.
constexpr int radixDigitValue(char c) {
  if (isDecimalDigit(c)) return c - '0';
  char upper = upperCase(c);
  if (upper >= 'A' && upper <= 'Z') return upper - 'A' + 10;
  return 36;
}

// Passes over a sign; true when it is a minus.
inline bool skipSign(Scan& scan) {
  char c = scan.peek();
  if (c != '+' && c != '-') return false;
  scan.skip();
  return c == '-';
}

// The base letter after "&", passed over, as its base.
inline int readBase(Scan& scan) {
  switch (upperCase(scan.peek())) {
    case 'H': scan.skip(); return 16;
    case 'B': scan.skip(); return 2;
    case 'O':
    case 'Q': scan.skip(); return 8;
    default: return 8;  // "&" directly followed by digits is octal
  }
}

constexpr bool isExponentLetter(char c) {
  char upper = upperCase(c);
  return upper == 'E' || upper == 'D';
}

}  // namespace number_syntax
