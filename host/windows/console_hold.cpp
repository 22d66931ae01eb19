#include "host/windows/console_hold.h"

ConsoleHold::ConsoleHold() { ::InitializeCriticalSection(&lock_); }

ConsoleHold::~ConsoleHold() { ::DeleteCriticalSection(&lock_); }

void ConsoleHold::hold(const ConsoleSettings& settings) {
  Locked locked(lock_);
  settings_ = settings;
  endCursor_ = EndCursor{};
  held_ = true;
}

bool ConsoleHold::held() {
  Locked locked(lock_);
  return held_;
}

void ConsoleHold::setEndCursor(const EndCursor& cursor) {
  Locked locked(lock_);
  endCursor_ = cursor;
}

void ConsoleHold::giveBack() {
  Locked locked(lock_);
  if (!held_) return;
  held_ = false;
  HANDLE output = settings_.output;
  if (output && endCursor_.move) {
    ::SetConsoleCursorPosition(output, endCursor_.at);
    // A line end on the buffer's last row moves its content up by one.
    if (endCursor_.newLine) {
      DWORD written = 0;
      ::WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
    }
  }
  restoreConsoleSettings(settings_);
}

// Never destroyed: a control event may still arrive on its own thread
// while the process runs its exit.
ConsoleHold& consoleHold() {
  static ConsoleHold* theHold = new ConsoleHold;
  return *theHold;
}
