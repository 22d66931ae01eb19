/*
 * Feeds languagesOf a table of environments and compares each answer with the expected string. The
 * variables come in as a struct, so no row reads or changes the environment the test itself runs
 * in, and the rows do not depend on each other.
 */
#include "host/posix/host_facts.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  // Filled by position in the rows below. All five members have one type, so a change of their
  // order in LocaleVariables would compile and silently give the rows another meaning.
  LocaleVariables variables;
  // An expected "" covers two different ways to English: messages in the C locale, and a character
  // set other than UTF-8.
  const char* languages;
};

TEST(LanguagesTest, ChosenFromTheVariablesAsGettextChoosesThem) {
  // LANGUAGE, LC_ALL, LC_MESSAGES, LC_CTYPE, LANG.
  const Case cases[] = {
      {"nothing set", {}, ""},
      {"LANG alone", {nullptr, nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "ru_RU.UTF-8"},
      {"LANG in English", {nullptr, nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "en_GB.UTF-8"},
      {"LANG spelt utf8", {nullptr, nullptr, nullptr, nullptr, "ru_RU.utf8"}, "ru_RU.utf8"},
      {"LC_MESSAGES over LANG",
       {nullptr, nullptr, "ru_RU.UTF-8", nullptr, "en_US.UTF-8"},
       "ru_RU.UTF-8"},
      {"LC_ALL over LC_MESSAGES",
       {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", nullptr, "ru_RU.UTF-8"},
       "en_US.UTF-8"},
      {"an empty LC_ALL is unset", {nullptr, "", nullptr, nullptr, "ru_RU.UTF-8"}, "ru_RU.UTF-8"},
      {"LANGUAGE over the locale", {"ru:en", nullptr, nullptr, nullptr, "en_US.UTF-8"}, "ru:en"},
      {"LANGUAGE in English over a Russian locale",
       {"en", nullptr, nullptr, nullptr, "ru_RU.UTF-8"},
       "en"},
      {"an empty LANGUAGE is unset", {"", nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "ru_RU.UTF-8"},
      {"LANGUAGE ignored in the C locale", {"ru", nullptr, nullptr, nullptr, "C"}, ""},
      {"LANGUAGE ignored in the POSIX locale", {"ru", "POSIX", nullptr, nullptr, nullptr}, ""},
      {"LANGUAGE ignored with no locale", {"ru", nullptr, nullptr, nullptr, nullptr}, ""},
      {"C.UTF-8 is the C locale", {"ru", nullptr, nullptr, nullptr, "C.UTF-8"}, ""},
      {"LC_ALL=C over a Russian LANG", {nullptr, "C", nullptr, nullptr, "ru_RU.UTF-8"}, ""},
      {"a character set of its own", {nullptr, nullptr, nullptr, nullptr, "ru_RU"}, ""},
      {"KOI8-R", {nullptr, nullptr, nullptr, nullptr, "ru_RU.KOI8-R"}, ""},
      {"LANGUAGE in KOI8-R", {"ru", nullptr, nullptr, nullptr, "ru_RU.KOI8-R"}, ""},
      {"LC_CTYPE in KOI8-R", {nullptr, nullptr, nullptr, "ru_RU.KOI8-R", "ru_RU.UTF-8"}, ""},
      {"LC_CTYPE in UTF-8 under messages of LANG",
       {nullptr, nullptr, "ru_RU.UTF-8", "C.UTF-8", "C"},
       "ru_RU.UTF-8"},
      {"a modifier after the character set",
       {nullptr, nullptr, nullptr, nullptr, "ru_RU.UTF-8@latin"},
       "ru_RU.UTF-8@latin"},
  };
  // A failed row does not stop the loop, and its name tells it from the others.
  for (const Case& c : cases) EXPECT_EQ(languagesOf(c.variables), c.languages) << c.what;
}

}  // namespace
