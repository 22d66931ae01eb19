#pragma once
// What the Windows host knows when the program starts: the user's display
// language and the folders it can name.

#include <string>
#include <string_view>

// The language of the program's words on Windows: the user's display
// language, the one Windows itself speaks to the user in.
// A locale name of Windows ("ru-RU", "sr-Latn-RS") as the code of
// HostFacts::languages ("ru_RU", "sr_Latn_RS"); "" for none.
std::string languageCodeOf(std::wstring_view localeName);

// The user's display language as that code.
std::string displayLanguage();

// The folders a Windows program can name: the one it runs in, and its own
// file's, in UTF-8. Each is "" when Windows does not tell it.
// The current directory as a full path.
std::string currentFolder();
// The program's own file.
std::string programFile();
