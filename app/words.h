#pragma once
// The words the program writes besides the screen, in the user's language.
// Each English text is the key of its translation in the catalogues of po/;
// a text that has none is said in English. The screen's own texts, the
// options' names and the keys and values of the results never change with
// the language.

#include <initializer_list>
#include <string>
#include <string_view>

// The translations of the program's words, one catalogue for each .po file
// of po/, made from them at build time (cmake/make_catalogues.cmake).

// An English text and its translations: one form, or one for each plural
// form of the language; the forms it does not have are null.
struct CatalogueEntry {
  const char* english;
  const char* forms[4];
};

struct Catalogue {
  // The language's code, as the .po file is named: "ru", "pt_BR".
  const char* language;
  const CatalogueEntry* entries;
  int count;
  // Which form of a text with a number goes with the number `n`.
  int (*pluralForm)(unsigned long n);
};

// The catalogues, catalogueCount() of them: none when there is no
// translation.
const Catalogue* catalogues();
int catalogueCount();

class Words {
 public:
  // English.
  Words() = default;
  explicit Words(const Catalogue* catalogue) : catalogue_(catalogue) {}

  // The translation of `english`.
  const char* say(const char* english) const;
  // The text with a number that goes with `n`: `one` and `more` are its
  // English forms, the language may have more (Russian has three).
  const char* sayPlural(const char* one, const char* more, unsigned long n) const;
  // The language's code, "" for English.
  std::string_view language() const;

 private:
  const Catalogue* catalogue_ = nullptr;
};

// The words of the first of `languages` (codes separated by colons, as
// gettext's LANGUAGE: "ru_RU.UTF-8:de") that has a catalogue. A code ll_CC
// takes the catalogue ll_CC, else ll; charset and modifier do not count.
// English when none has one.
Words wordsFor(std::string_view languages);

// `pattern` with its placeholders filled from `values`: "%s" is the next
// value, "%2$s" the second, "%%" a per cent sign.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);
