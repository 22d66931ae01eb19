#pragma once
// The standard streams as handles: bytes and text out, and the streams
// found closed at the start.

#include <windows.h>
#include <string_view>

#include "seam/terminal.h"

// The standard streams as handles: plain text out, and the streams found
// closed at the start.
// All of `text` to the standard stream `which` (STD_OUTPUT_HANDLE,
// STD_ERROR_HANDLE), or the C library's words for why not: the same words
// as a POSIX build gives.
StreamWrite writeStandardStream(DWORD which, std::string_view text);

// The C library's words for a failure that Windows gives as `error`, the
// same words as a POSIX build gives: "Broken pipe" for a pipe whose reader
// has gone, say.
const char* failureWords(DWORD error);

// Standard input, output and error found closed are opened on NUL: a
// closed input then reads as the end of input. Tells whether standard
// output was one of them.
bool openClosedStandardStreams();

// Bytes out through a handle of Windows: a pipe or a file takes them as
// they are, with no translation of line ends.
// Writes all of `bytes`; a failure drops the rest and says so.
bool writeAll(HANDLE handle, std::string_view bytes);

// UTF-8 text to a console, as characters: the console shows them whatever
// its code page. False when `text` is not all written.
bool writeConsoleText(HANDLE console, std::string_view text);
