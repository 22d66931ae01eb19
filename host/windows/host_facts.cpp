/*
 * Asks Windows for the display language, the current directory and the program's path, and turns
 * the answers into narrow strings. A failed call gives an empty string instead of an error.
 */
#include "host/windows/host_facts.h"

#include <windows.h>

std::string languageCodeOf(std::wstring_view localeName) {
  std::string code;
  for (wchar_t c : localeName) {
    if (c == L'-') {
      code += '_';
    } else if (c < 0x80 && c > 0x20) {
      code += static_cast<char>(c);
    } else {
      return "";
    }
  }
  return code;
}

std::string displayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  const int length = ::LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0);
  // The length counts the closing null: "ru-RU" gives 6, of which 5 are passed on. 0 is a failure,
  // 1 an empty name.
  if (length <= 1) return "";
  return languageCodeOf(std::wstring_view(name, static_cast<std::size_t>(length - 1)));
}

namespace {

// A path of Windows in the program's own bytes.
std::string utf8Of(const std::wstring& wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "";
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

// Paths may be longer than MAX_PATH; the room grows until one fits, up to
// the longest path Windows knows.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string currentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0 || size > kLongestPath) return "";
  std::wstring wide(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, wide.data());
  // The size asked for first counts the closing null, this length does not. A length of at least
  // `size` means the directory changed to a longer one between the calls.
  if (length == 0 || length >= size) return "";
  wide.resize(length);
  return utf8Of(wide);
}

std::string programFile() {
  for (DWORD room = MAX_PATH; room <= kLongestPath; room *= 2) {
    std::wstring wide(room, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, wide.data(), room);
    if (length == 0) return "";
    // A length equal to `room` means the path was cut off, so the next round doubles the room,
    // from 260 to 520 at first.
    if (length < room) {
      wide.resize(length);
      return utf8Of(wide);
    }
  }
  return "";
}
