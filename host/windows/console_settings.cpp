/*
 * Reads a console's modes, cursor and text attributes into a ConsoleSettings, writes them back,
 * and derives the input mode for single keys. A handle is stored only after everything on its side
 * was read, and the restore goes by those handles, so a half-read side is never written.
 */
#include "host/windows/console_settings.h"

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode fails on files and pipes, which is what tells them apart.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

ConsoleSettings readConsoleSettings(HANDLE input, HANDLE output) {
  ConsoleSettings settings;
  if (isConsole(input) && ::GetConsoleMode(input, &settings.inputMode)) settings.input = input;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (isConsole(output) && ::GetConsoleMode(output, &settings.outputMode) &&
      ::GetConsoleCursorInfo(output, &settings.cursor) &&
      ::GetConsoleScreenBufferInfo(output, &info)) {
    settings.output = output;
    settings.attributes = info.wAttributes;
  }
  return settings;
}

void restoreConsoleSettings(const ConsoleSettings& settings) {
  if (settings.input) ::SetConsoleMode(settings.input, settings.inputMode);
  if (settings.output) {
    ::SetConsoleMode(settings.output, settings.outputMode);
    ::SetConsoleCursorInfo(settings.output, &settings.cursor);
    ::SetConsoleTextAttribute(settings.output, settings.attributes);
  }
}

DWORD keyInputModeOf(DWORD original) {
  DWORD mode = original;
  // Line input would hold the keys until Enter, echo would show them twice,
  // and terminal sequences would replace the key events.
  mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                              ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT);
  // Other bits pass through: echo plus insert becomes processed, window and insert.
  mode |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  return mode;
}
