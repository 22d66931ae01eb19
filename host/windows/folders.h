#pragma once
// The folders a Windows program can name: the one it runs in, and its own
// file's, in UTF-8. Each is "" when Windows does not tell it.

#include <string>

// The current directory as a full path.
std::string currentFolder();
// The program's own file.
std::string programFile();
