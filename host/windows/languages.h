#pragma once
// The language of the program's words on Windows: the user's display
// language, the one Windows itself speaks to the user in.

#include <string>
#include <string_view>

// A locale name of Windows ("ru-RU", "sr-Latn-RS") as the code of
// Host::languages() ("ru_RU", "sr_Latn_RS"); "" for none.
std::string languageCodeOf(std::wstring_view localeName);

// The user's display language as that code.
std::string displayLanguage();
