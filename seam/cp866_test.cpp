/*
 * Checks the code page 866 table against its reverse lookup, which gives -1 for a character
 * without a code, and the UTF-8 text of a few codes.
 */
#include "seam/cp866.h"

#include <gtest/gtest.h>

namespace {

// Usable where only a constant will do, on every platform.
static_assert(cp866FromCodePoint(U'Ж') == 0x86);
static_assert(cp866FromCodePoint(U'€') == -1);

TEST(Cp866Test, EveryCodeComesBackFromItsCharacter) {
  // Code 0 is left out because it shares its character with 20h, and the lookup answers 20h.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(cp866FromCodePoint(kCp866CodePoints[code]), code) << std::hex << code;
}

TEST(Cp866Test, TheBlankIsTwentyNotTheBlankShownForZero) {
  EXPECT_EQ(kCp866CodePoints[0], kCp866CodePoints[0x20]);
  EXPECT_EQ(cp866FromCodePoint(U' '), 0x20);
}

TEST(Cp866Test, CharactersTheCodePageLacksHaveNoCode) {
  // Beside ordinary letters stand the soft hyphen, both ends of the surrogate range and 0x110000,
  // one past the last Unicode code point.
  for (char32_t cp : {U'\0', U'€', U'é', U'ß', U'Ґ', U'ґ', char32_t{0x00AD}, char32_t{0xD800},
                      char32_t{0xDFFF}, char32_t{0xFFFD}, char32_t{0x1F600}, char32_t{0x110000}})
    EXPECT_EQ(cp866FromCodePoint(cp), -1) << std::hex << static_cast<unsigned>(cp);
}

TEST(Cp866Test, EachCharacterInUtf8) {
  struct Case {
    unsigned char code;
    const char* utf8;
  } cases[] = {{'A', "A"}, {0x86, "Ж"}, {0xF1, "ё"}, {0xFF, "\u00A0"}, {0x01, "☺"}, {0xDB, "█"}};
  for (const Case& c : cases) EXPECT_EQ(utf8OfCp866(c.code).view(), c.utf8) << int{c.code};
}

}  // namespace
