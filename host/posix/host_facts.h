#pragma once
// What the POSIX host knows when the program starts: the languages of the
// user's choice and the folders it can name.

#include <string>

// The languages of the program's words on a POSIX system, chosen from the
// environment as gettext chooses them: LANGUAGE, a list, is the user's
// choice unless the messages' locale (the first set of LC_ALL, LC_MESSAGES
// and LANG) is the C locale; without it, that locale's own language. A
// character set other than UTF-8 (the first set of LC_ALL, LC_CTYPE and
// LANG) cannot show the translations, so it gets English.
// The variables as the environment holds them; null where one is unset.
struct LocaleVariables {
  const char* language = nullptr;
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lcCtype = nullptr;
  const char* lang = nullptr;
};

// The codes separated by colons of HostFacts::languages; "" for English.
std::string languagesOf(const LocaleVariables& variables);

// The variables of this process's environment.
LocaleVariables localeVariables();

// The folders a POSIX program can name: the one it runs in, and its own
// file's. Each is "" when the system does not tell it.
// The current directory as a full path.
std::string currentFolder();
// The program's own file, symbolic links followed.
std::string programFile();
