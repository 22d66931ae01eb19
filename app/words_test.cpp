/*
 * Checks the choice of a language against the catalogues built into the program, and plural forms
 * against a small catalogue made here, so that those cases do not depend on real translations.
 * Placeholder filling is checked on its own. Most tests run through a table of cases and print the
 * input of one that fails.
 */
#include "app/words.h"

#include <gtest/gtest.h>

namespace {

// A list of codes and the code expected from it, "" for English.
struct Chosen {
  const char* languages;
  const char* language;
};

// The cases count on a catalogue for "ru" and on none for "en", "de" or "fr"; adding one of these
// changes the expected results.
TEST(WordsTest, TheFirstLanguageWithACatalogueIsChosen) {
  const Chosen cases[] = {
      {"", ""},
      {"ru", "ru"},
      {"ru_RU", "ru"},
      {"ru_RU.UTF-8", "ru"},
      {"ru_UA.utf8@latin", "ru"},
      {"ru@latin", "ru"},
      {"en", ""},
      {"en_US.UTF-8", ""},
      {"de:fr", ""},
      {"de:ru_RU:fr", "ru"},
      // English has no catalogue: gettext goes on to the next language.
      {"en:ru", "ru"},
      {"rus", ""},
      {"r", ""},
      {"_RU", ""},
      {":ru", "ru"},
      {"ru:", "ru"},
  };
  // language() gives a string_view, so the characters are compared, not the pointers.
  for (const Chosen& c : cases)
    EXPECT_EQ(wordsFor(c.languages).language(), c.language) << c.languages;
}

TEST(WordsTest, EnglishIsTheTextItself) {
  const Words english;
  EXPECT_STREQ(english.say("device failure"), "device failure");
  EXPECT_STREQ(english.sayPlural("%s number", "%s numbers", 1), "%s number");
  // Zero takes the second English form; only 1 takes the first.
  EXPECT_STREQ(english.sayPlural("%s number", "%s numbers", 0), "%s numbers");
  EXPECT_STREQ(english.sayPlural("%s number", "%s numbers", 2), "%s numbers");
}

// The last digit decides, except for 11 ... 14: 21 gives form 0 and 22 form 1, but 11, 12 and 111
// give form 2.
int threeForms(unsigned long n) {
  return n % 10 == 1 && n % 100 != 11                                    ? 0
         : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1
                                                                         : 2;
}

// Forms not listed are null, which lets "%s file" test the way back to the first form.
constexpr CatalogueEntry kEntries[] = {
    {"one", {"odin"}},
    {"%s number", {"%s chislo", "%s chisla", "%s chisel"}},
    {"%s file", {"%s fail"}},
};
// The 3 is the number of entries above and must change with them, as the search relies on it.
constexpr Catalogue kThreeForms = {"xx", kEntries, 3, threeForms};

struct Form {
  unsigned long n;
  const char* text;
};

// "two" has no entry and comes back unchanged.
TEST(WordsTest, ATranslationTakesTheFormOfItsNumber) {
  const Words words(&kThreeForms);
  EXPECT_STREQ(words.say("one"), "odin");
  EXPECT_STREQ(words.say("two"), "two");
  const Form forms[] = {{1, "%s chislo"},  {2, "%s chisla"},   {4, "%s chisla"},  {5, "%s chisel"},
                        {11, "%s chisel"}, {12, "%s chisel"},  {21, "%s chislo"}, {22, "%s chisla"},
                        {0, "%s chisel"},  {111, "%s chisel"}, {101, "%s chislo"}};
  for (const Form& f : forms)
    EXPECT_STREQ(words.sayPlural("%s number", "%s numbers", f.n), f.text) << f.n;
  // A form the entry lacks is its first; an entry the catalogue lacks is English.
  EXPECT_STREQ(words.sayPlural("%s file", "%s files", 5), "%s fail");
  EXPECT_STREQ(words.sayPlural("%s row", "%s rows", 5), "%s rows");
}

struct Filling {
  const char* pattern;
  std::initializer_list<std::string_view> values;
  const char* text;
};

// The cases include a missing value, which leaves a gap, a number used twice, and a value that
// itself looks like a placeholder.
TEST(WordsTest, PlaceholdersAreFilledInOrderOrByNumber) {
  const Filling cases[] = {
      {"no placeholder", {"a"}, "no placeholder"},
      {"%s", {"a"}, "a"},
      {"%s and %s", {"a", "b"}, "a and b"},
      {"%2$s before %1$s", {"a", "b"}, "b before a"},
      {"%1$s, %1$s", {"a"}, "a, a"},
      {"100%% of %s", {"a"}, "100% of a"},
      {"%s is %s", {"a"}, "a is "},
      {"%d and %", {"a"}, "%d and %"},
      {"%3$s", {"a", "b"}, ""},
      {"%s%s", {"%s", "b"}, "%sb"},
  };
  for (const Filling& c : cases) EXPECT_EQ(filled(c.pattern, c.values), c.text) << c.pattern;
}

}  // namespace
