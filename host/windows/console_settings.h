#pragma once
// The console's settings that a run changes, as found at its start, and
// putting them back. Every console setting the program makes is made here.

#include <windows.h>

struct ConsoleSettings {
  HANDLE input = nullptr;   // the console's input, or null when there is none
  HANDLE output = nullptr;  // the console's screen buffer, or null
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
};

// True when `handle` is a console (input or screen buffer), not a file or a pipe.
bool isConsole(HANDLE handle);

// The settings of whichever of `input` and `output` is a console; a handle
// that is none is left out (null).
ConsoleSettings readConsoleSettings(HANDLE input, HANDLE output);

// Every setting read, back as it was. The code pages are never changed, so
// they need nothing.
void restoreConsoleSettings(const ConsoleSettings& settings);

// The input mode of a run: each key as it is pressed, without echo, as key
// events rather than terminal sequences, and the console's size changes
// reported. Ctrl+C stays a control event (processed input), like Ctrl+Break.
DWORD keyInputModeOf(DWORD original);
