#pragma once
// The folders a POSIX program can name: the one it runs in, and its own
// file's. Each is "" when the system does not tell it.

#include <string>

// The current directory as a full path.
std::string currentFolder();
// The program's own file, symbolic links followed.
std::string programFile();
