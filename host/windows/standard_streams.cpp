/*
 * Writes text and bytes to the standard streams and replaces closed ones with NUL.
 * writeStandardStream picks the route: a console gets UTF-16 characters through writeConsoleText,
 * while a file or pipe gets the bytes unchanged through writeAll. Both report failure as false and
 * leave the reason in the thread's last error, which failureWords turns into the C library's text.
 */
#include "host/windows/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "host/windows/taken_console.h"

const char* failureWords(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return std::strerror(EPIPE);
    case ERROR_ACCESS_DENIED: return std::strerror(EACCES);
    case ERROR_INVALID_HANDLE: return std::strerror(EBADF);
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_PIPE_BUSY: return std::strerror(EPIPE);
    // Codes not listed above share the general I/O error text, so a caller always has words to
    // show.
    default: return std::strerror(EIO);
  }
}

namespace {

// A handle that names nothing Windows can tell the type of: none, or one
// whose file was closed before the program started.
bool isOpen(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  ::SetLastError(NO_ERROR);
  // FILE_TYPE_UNKNOWN is also a valid answer for an open handle; only the last error, cleared
  // beforehand, tells that from a failure.
  return ::GetFileType(handle) != FILE_TYPE_UNKNOWN || ::GetLastError() == NO_ERROR;
}

}  // namespace

// A console is written in characters, anything else in the bytes as they are.
StreamWrite writeStandardStream(DWORD which, std::string_view text) {
  HANDLE handle = ::GetStdHandle(which);
  bool written = isConsole(handle) ? writeConsoleText(handle, text) : writeAll(handle, text);
  if (written) return {};
  // The last error is read straight after the failed write, before another call can replace it.
  return {false, failureWords(::GetLastError())};
}

bool openClosedStandardStreams() {
  bool outputClosed = false;
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    if (isOpen(::GetStdHandle(which))) continue;
    if (which == STD_OUTPUT_HANDLE) outputClosed = true;
    DWORD access = which == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE;
    HANDLE null = ::CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    // If NUL cannot be opened either, the stream stays as it was; a closed output is still
    // reported.
    if (isOpen(null)) ::SetStdHandle(which, null);
  }
  return outputClosed;
}

bool writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    // With full writes, 150000 bytes go out as 65536, 65536 and 18928; a shorter write just moves
    // the start of the next piece.
    DWORD chunk = bytes.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(bytes.size());
    // A write that succeeds but takes nothing counts as failure, otherwise the loop would never
    // end.
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool writeConsoleText(HANDLE console, std::string_view text) {
  // MultiByteToWideChar rejects a length of 0, so without this line empty text would count as a
  // failure.
  if (text.empty()) return true;
  int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  DWORD written = 0;
  return ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(length), &written, nullptr) &&
         written == static_cast<DWORD>(length);
}
