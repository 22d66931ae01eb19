#pragma once
// Bytes out through a handle of Windows: a pipe or a file takes them as
// they are, with no translation of line ends.

#include <windows.h>
#include <string_view>

// Writes all of `bytes`; a failure drops the rest and says so.
bool writeAll(HANDLE handle, std::string_view bytes);

// UTF-8 text to a console, as characters: the console shows them whatever
// its code page. False when `text` is not all written.
bool writeConsoleText(HANDLE console, std::string_view text);
