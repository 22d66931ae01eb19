#pragma once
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
