#pragma once
// The letters, digits and marks of the one text syntax of numbers, as every
// reader of it takes them:
//
//   [sign] digits [. digits] [E|D [sign] digits]    or    & [H|B|O|Q] digits
//
// Letters are read in either case.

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
