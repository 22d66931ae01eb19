#pragma once
// The keyboard of a console: its input events, read with ReadConsoleInputW.
// The wait blocks on the console's input and on the wake-up event of the
// control handler at once, so it uses no processor time, and a break
// request ends it at the moment it is made. Keys typed ahead wait in the
// console's input buffer until they are read.

#include <windows.h>
#include <optional>

#include "host/terminal_host.h"
#include "seam/keys.h"

// Key-down events only; by their virtual-key codes Enter, Backspace, Esc
// and Left arrow, whatever else is held; every other key by its character:
// ASCII as it is (the line editor ignores the control characters it does
// not use), a character beyond it as a terminal's would arrive
// (keyOfCharacterBeyondAscii: Ж as 86h), no character at all as kKeyOther.
// Shift, Ctrl, Alt and the lock keys alone are no keystroke.
std::optional<KeyCode> keyOfEvent(const KEY_EVENT_RECORD& event);

class ConsoleKeyboard {
 public:
  // `wake` may be null (nothing wakes the wait), and so may `display`; else
  // it is told to redraw when the console's buffer changes its size while
  // the wait goes on.
  ConsoleKeyboard(HANDLE input, HANDLE wake, LiveDisplay* display = nullptr)
      : input_(input), wake_(wake), display_(display) {}

  // A key; Break once the break request of the control events is set,
  // which wins over the keys waiting; EndOfInput when the console can no
  // longer be read.
  KeyEvent nextKey();

 private:
  void readEvents();
  void take(const INPUT_RECORD& record);

  HANDLE input_;
  HANDLE wake_;
  LiveDisplay* display_;
  INPUT_RECORD records_[64] = {};
  int next_ = 0;
  int end_ = 0;
  KeyCode repeated_ = 0;  // a key held down that the console reported once
  int repeats_ = 0;       // ... for this many more keystrokes
  bool ended_ = false;
};
