// parseNumber on arbitrary bytes. Every text is copied into a heap block of
// exactly its length, so a read past the length is caught by the address
// sanitizer; the rules below must hold for every text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "numbers/parse_number.h"

namespace {

constexpr std::size_t kMaxText = 4096;

void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "parseNumber broke the rule: %s\n", rule);
  std::abort();
}

// `prefix` (0 or 1 byte), the text, `suffix` (0 or 1 byte), exactly sized.
Extended parseBuilt(const char* prefix, const std::uint8_t* data, std::size_t size, const char* suffix,
                    bool upper) {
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

bool sameValue(Extended a, Extended b) { return a == b && extended::signbit(a) == extended::signbit(b); }

bool startsANumber(std::uint8_t c) { return std::strchr("+-.0123456789&", c) != nullptr && c != 0; }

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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxText) return 0;
  Extended value = parseBuilt("", data, size, "", false);
  checkValue(data, size, value);
  // A comma is never part of a number, so it changes nothing after the text.
  require(sameValue(parseBuilt("", data, size, ",", false), value), "a comma after the text changes nothing");
  // Letters count in either case.
  require(sameValue(parseBuilt("", data, size, "", true), value), "upper case changes nothing");
  if (size > 0 && (data[0] == '.' || (data[0] >= '0' && data[0] <= '9'))) {
    require(parseBuilt("-", data, size, "", false) == -value, "a minus negates");
    require(sameValue(parseBuilt("+", data, size, "", false), value), "a plus changes nothing");
  }
  return 0;
}
