/*
 * Checks languageCodeOf on a table of locale names: hyphens become underscores, and a space or a
 * non-ASCII letter empties the whole result.
 */
#include "host/windows/host_facts.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const wchar_t* name;
  const char* code;
};

TEST(LanguagesTest, LocaleNamesOfWindowsAsCodesOfGettext) {
  const Case cases[] = {
      {L"ru-RU", "ru_RU"},           {L"en-US", "en_US"}, {L"uk", "uk"},
      {L"sr-Latn-RS", "sr_Latn_RS"}, {L"", ""},           {L"ru RU", ""},
      {L"\u0440\u0443", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(languageCodeOf(c.name), c.code) << c.code;
}

}  // namespace
