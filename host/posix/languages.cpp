/*
 * Chooses the languages in two steps: localeVariables takes the pointers from the environment, and
 * languagesOf decides from them alone, first by the messages' locale, then by the character set,
 * last by LANGUAGE.
 */
#include "host/posix/languages.h"

#include <cstdlib>
#include <string_view>

namespace {

// An empty value counts as unset, like a null one. The view points into the caller's string.
std::string_view firstSet(std::initializer_list<const char*> values) {
  for (const char* value : values)
    if (value != nullptr && *value != '\0') return value;
  return "";
}

// "C", "POSIX", and "C.UTF-8", the C locale in UTF-8.
bool isCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

// "ru_RU.UTF-8", "ru_RU.utf8" and "ru_RU.UTF-8@x" are UTF-8; "ru_RU" is not,
// whose character set is the language's own (ISO-8859-5).
bool isUtf8(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view charset = locale.substr(dot + 1);
  // Without an '@' find gives npos and substr keeps the whole: "UTF-8@latin" and "UTF-8" both end
  // as "utf8".
  charset = charset.substr(0, charset.find('@'));
  std::string folded;
  for (char c : charset)
    if (c != '-') folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded == "utf8";
}

}  // namespace

std::string languagesOf(const LocaleVariables& variables) {
  const std::string_view messages =
      firstSet({variables.lcAll, variables.lcMessages, variables.lang});
  // This test stands before LANGUAGE is looked at: LANGUAGE=ru with LANG=C gives "".
  if (isCLocale(messages)) return "";
  if (!isUtf8(firstSet({variables.lcAll, variables.lcCtype, variables.lang}))) return "";
  const std::string_view language = firstSet({variables.language});
  return std::string(language.empty() ? messages : language);
}

LocaleVariables localeVariables() {
  LocaleVariables variables;
  variables.language = std::getenv("LANGUAGE");
  variables.lcAll = std::getenv("LC_ALL");
  variables.lcMessages = std::getenv("LC_MESSAGES");
  variables.lcCtype = std::getenv("LC_CTYPE");
  variables.lang = std::getenv("LANG");
  return variables;
}
