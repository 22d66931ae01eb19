#include "host/posix/host_facts.h"

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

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

namespace {
// A path longer than PATH_MAX is possible; the room doubles until it fits.
constexpr std::size_t kFirstRoom = PATH_MAX;
constexpr std::size_t kLargestRoom = std::size_t{1} << 20;
}  // namespace

std::string currentFolder() {
  for (std::size_t room = kFirstRoom; room <= kLargestRoom; room *= 2) {
    std::vector<char> path(room);
    if (::getcwd(path.data(), path.size()) != nullptr) return path.data();
    if (errno != ERANGE) return "";
  }
  return "";
}

// Linux names the program's file in /proc; elsewhere there is none to name.
std::string programFile() {
  for (std::size_t room = kFirstRoom; room <= kLargestRoom; room *= 2) {
    std::vector<char> path(room);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "";
    if (static_cast<std::size_t>(length) < path.size())
      return std::string(path.data(), static_cast<std::size_t>(length));
  }
  return "";
}
