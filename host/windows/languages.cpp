/*
 * Turns the user's display language into a locale code, with underscores for hyphens.
 */
#include "host/windows/languages.h"

#include <windows.h>

std::string languageCodeOf(std::wstring_view localeName) {
  std::string code;
  for (wchar_t c : localeName) {
    if (c == L'-') {
      code += '_';
    } else if (c < 0x80 && c > 0x20) {
      code += static_cast<char>(c);
    } else {
      // A space or a non-ASCII character voids the whole code instead of being skipped: "ru RU"
      // gives "", not "ruRU".
      return "";
    }
  }
  return code;
}

std::string displayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  const int length = ::LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0);
  if (length <= 1) return "";
  return languageCodeOf(std::wstring_view(name, static_cast<std::size_t>(length - 1)));
}
