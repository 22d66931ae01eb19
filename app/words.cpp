/*
 * Chooses a catalogue from a list of language codes, looks texts up in it and fills placeholders
 * in the result. A failed search gives null at each level, which ends as the English text, so
 * callers need no check of their own.
 */
#include "app/words.h"

#include <cstring>

namespace {

// The key must match exactly. A null catalogue stands for English and finds nothing.
const CatalogueEntry* entryOf(const Catalogue* catalogue, const char* english) {
  if (catalogue == nullptr) return nullptr;
  for (int k = 0; k < catalogue->count; ++k)
    if (std::strcmp(catalogue->entries[k].english, english) == 0) return &catalogue->entries[k];
  return nullptr;
}

const Catalogue* catalogueNamed(std::string_view language) {
  const Catalogue* all = catalogues();
  for (int k = 0; k < catalogueCount(); ++k)
    if (language == all[k].language) return &all[k];
  return nullptr;
}

// "ru_RU.UTF-8@euro" -> "ru_RU".
std::string_view withoutCharsetAndModifier(std::string_view code) {
  return code.substr(0, code.find_first_of(".@"));
}

// The full code goes first, so a catalogue for "pt_BR" is preferred to one for "pt";
// "ru_UA.utf8@latin" is tried as "ru_UA", then as "ru".
const Catalogue* catalogueOf(std::string_view code) {
  code = withoutCharsetAndModifier(code);
  if (code.empty()) return nullptr;
  if (const Catalogue* found = catalogueNamed(code)) return found;
  const std::size_t territory = code.find('_');
  if (territory == std::string_view::npos) return nullptr;
  return catalogueNamed(code.substr(0, territory));
}

}  // namespace

// Without an entry the caller's own pointer comes back, so it must outlive the use of the result.
const char* Words::say(const char* english) const {
  const CatalogueEntry* entry = entryOf(catalogue_, english);
  return entry ? entry->forms[0] : english;
}

const char* Words::sayPlural(const char* one, const char* more, unsigned long n) const {
  const CatalogueEntry* entry = entryOf(catalogue_, one);
  if (entry == nullptr) return n == 1 ? one : more;
  // An entry was found, so the catalogue is not null here.
  const int form = catalogue_->pluralForm(n);
  if (form < 0 || form > 3 || entry->forms[form] == nullptr) return entry->forms[0];
  return entry->forms[form];
}

std::string_view Words::language() const { return catalogue_ ? catalogue_->language : ""; }

Words wordsFor(std::string_view languages) {
  while (!languages.empty()) {
    const std::size_t colon = languages.find(':');
    if (const Catalogue* found = catalogueOf(languages.substr(0, colon))) return Words(found);
    if (colon == std::string_view::npos) break;
    // An empty item, as in ":ru", finds nothing and the search goes on behind its colon.
    languages.remove_prefix(colon + 1);
  }
  return Words();
}

// One pass from left to right; inserted values are not scanned again, so a value "%s" stays as it
// is.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  std::size_t next = 0;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != '%' || at + 1 == pattern.size()) {
      text += pattern[at];
      continue;
    }
    std::size_t number = 0;
    std::size_t end = at + 1;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
      number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
    // Numbers count from 1: "%0$s" is no placeholder, since 0 - 1 would wrap around.
    const bool positional = number > 0 && end + 1 < pattern.size() && pattern[end] == '$';
    if (positional) ++end;
    if (pattern[at + 1] == '%') {
      text += '%';
      at += 1;
    } else if (end < pattern.size() && pattern[end] == 's' && (positional || end == at + 1)) {
      // For "%2$s" this is index 1, and `next` does not move. An index beyond the values adds
      // nothing.
      const std::size_t which = positional ? number - 1 : next++;
      if (which < values.size()) text += values.begin()[which];
      at = end;
    } else {
      // Only the per cent sign is copied; the following turns copy the rest, so "%d" and "%5s"
      // come out unchanged.
      text += '%';
    }
  }
  return text;
}
