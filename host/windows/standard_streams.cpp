#include "host/standard_streams.h"

#include <windows.h>

#include "host/windows/console_settings.h"
#include "host/windows/output.h"

namespace {
// A console is written in characters, anything else in the bytes as they are.
void writeStandard(DWORD which, std::string_view text) {
  HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  if (isConsole(handle)) {
    writeConsoleText(handle, text);
    return;
  }
  writeAll(handle, text);
}
}  // namespace

void writeStandardOutput(std::string_view text) { writeStandard(STD_OUTPUT_HANDLE, text); }
void writeStandardError(std::string_view text) { writeStandard(STD_ERROR_HANDLE, text); }
