// parseNumber on arbitrary bytes. Every text is copied into a heap block of
// exactly its length, so a read past the length is caught by the address
// sanitizer; the rules below must hold for every text. A decimal number is
// also held to the C library's correctly rounded strtold on the same number,
// spelt out again from its sign, digits and exponent.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "numbers/parse_number.h"

namespace {

constexpr std::size_t kMaxText = 4096;

void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "parseNumber broke the rule: %s\n", rule);
  std::abort();
}

// `prefix` (0 or 1 byte), the text, `suffix` (0 or 1 byte), exactly sized.
Extended parseBuilt(const char* prefix, const std::uint8_t* data, std::size_t size,
                    const char* suffix, bool upper) {
  std::size_t total = std::strlen(prefix) + size + std::strlen(suffix);
  std::unique_ptr<char[]> text(new char[total == 0 ? 1 : total]);
  char* at = text.get();
  for (const char* p = prefix; *p; ++p) *at++ = *p;
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    *at++ = upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  for (const char* p = suffix; *p; ++p) *at++ = *p;
  return parseNumber(text.get(), static_cast<int>(total));
}

bool sameValue(Extended a, Extended b) {
  return a == b && extended::signbit(a) == extended::signbit(b);
}

bool startsANumber(std::uint8_t c) { return std::strchr("+-.0123456789&", c) != nullptr && c != 0; }

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of the text as strtold reads it: the sign,
// the digits and the point, and the exponent with "e" for its letter. False
// when the text holds no decimal number.
bool referenceText(const std::uint8_t* data, std::size_t size, std::string& text) {
  std::size_t at = 0;
  auto take = [&](bool (*fits)(std::uint8_t)) {
    while (at < size && fits(data[at])) text += static_cast<char>(data[at++]);
  };
  if (at < size && (data[at] == '+' || data[at] == '-')) text += static_cast<char>(data[at++]);
  std::size_t digitsFrom = text.size();
  take(isDigit);
  bool anyDigit = text.size() > digitsFrom;
  if (at < size && data[at] == '.') {
    text += static_cast<char>(data[at++]);
    std::size_t fractionFrom = text.size();
    take(isDigit);
    anyDigit = anyDigit || text.size() > fractionFrom;
  }
  if (!anyDigit) return false;
  if (at >= size || std::strchr("EeDd", data[at]) == nullptr || data[at] == 0) return true;
  std::string exponent = "e";
  ++at;
  if (at < size && (data[at] == '+' || data[at] == '-')) exponent += static_cast<char>(data[at++]);
  if (at >= size || !isDigit(data[at])) return false;  // a letter without digits: no number
  while (at < size && isDigit(data[at])) exponent += static_cast<char>(data[at++]);
  text += exponent;
  return true;
}

// Within the magnitudes the reader forms, 10^-306 ... 10^324, a value is its
// text's to within 2^-53 (the error of the largest powers of ten); beyond
// them it stays finite and far beyond every single, below them it is zero;
// within a hair of a bound either is right. A zero keeps the sign it is
// written with.
void checkAgainstReference(const std::uint8_t* data, std::size_t size, Extended value) {
  std::string text;
  if (!referenceText(data, size, text))
    return require(sameValue(value, 0), "no decimal number gives 0");
  Extended exact = std::strtold(text.c_str(), nullptr);
  require(extended::signbit(value) == extended::signbit(exact), "the sign is the text's");
  Extended magnitude = extended::fabs(exact);
  constexpr Extended kTolerance = extended::fromParts(1, -53);
  constexpr long double kLargest = 1e324L;
  constexpr long double kSmallest = 1e-306L;
  bool beyond = magnitude >= kLargest * (1 + 1e-17L);
  bool below = magnitude < kSmallest * (1 - 1e-17L);
  bool nearBound = !beyond && !below &&
                   (magnitude >= kLargest * (1 - 1e-17L) || magnitude < kSmallest * (1 + 1e-17L));
  if (beyond)
    return require(exceedsSingle(value), "a value beyond 1E324 stays beyond single range");
  if (below) return require(value == 0, "a value below 1E-306 is zero");
  if (nearBound && (value == 0 || exceedsSingle(value))) return;
  require(extended::fabs(value - exact) <= magnitude * kTolerance, "the value is the text's");
}

void checkValue(const std::uint8_t* data, std::size_t size, Extended value) {
  require(extended::isfinite(value), "the value is finite");
  if (size == 0 || !startsANumber(data[0])) require(sameValue(value, 0), "no number gives 0");
  if (size > 0 && data[0] == '&') {
    require(value >= -32768 && value <= 32767 && value == extended::trunc(value),
            "a radix form is a 16-bit whole number");
    return;
  }
  Extended magnitude = extended::fabs(value);
  require(magnitude == 0 || (magnitude > 1e-307L && magnitude < 1e325L),
          "a decimal value lies within 1E-306 ... 1E324");
  checkAgainstReference(data, size, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxText) return 0;
  Extended value = parseBuilt("", data, size, "", false);
  checkValue(data, size, value);
  // A comma is never part of a number, so it changes nothing after the text.
  require(sameValue(parseBuilt("", data, size, ",", false), value),
          "a comma after the text changes nothing");
  // Letters count in either case.
  require(sameValue(parseBuilt("", data, size, "", true), value), "upper case changes nothing");
  if (size > 0 && (data[0] == '.' || (data[0] >= '0' && data[0] <= '9'))) {
    require(parseBuilt("-", data, size, "", false) == -value, "a minus negates");
    require(sameValue(parseBuilt("+", data, size, "", false), value), "a plus changes nothing");
  }
  return 0;
}
