#pragma once
// The console as a run holds it, and giving it back by whatever end the run
// takes. A console closed under the program and a crash end it on another
// thread or in the middle of a fault, not through the main flow: so the
// drawing and the giving back take one lock, and once the console is given
// back nothing draws on it any more.

#include <windows.h>

#include "host/windows/console_settings.h"

// Where the cursor goes when the console is given back: below the output.
struct EndCursor {
  bool move = false;     // nothing drawn: the cursor stays where it is
  COORD at{};            // the cell, in the screen buffer
  bool newLine = false;  // then a line end, for a row below the buffer's last
};

class ConsoleHold {
 public:
  ConsoleHold();
  ~ConsoleHold();
  ConsoleHold(const ConsoleHold&) = delete;
  ConsoleHold& operator=(const ConsoleHold&) = delete;

  // From now on the console is held: `settings` are what a give-back restores.
  void hold(const ConsoleSettings& settings);
  bool held();

  // Runs `draw` unless the console has been given back.
  template <class Draw>
  void whileHeld(Draw draw) {
    Locked locked(lock_);
    if (held_) draw();
  }

  // After each frame: where the cursor goes at the end.
  void setEndCursor(const EndCursor& cursor);

  // The cursor below the output, the settings as they were. Only the first
  // call does anything; safe on any thread, and in a crash of the thread
  // that draws.
  void giveBack();

 private:
  class Locked {
   public:
    explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { ::EnterCriticalSection(&lock_); }
    ~Locked() { ::LeaveCriticalSection(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    CRITICAL_SECTION& lock_;
  };

  // A critical section, not a slim lock: a crash while drawing gives the
  // console back on the same thread, which may then enter it again.
  CRITICAL_SECTION lock_;
  bool held_ = false;
  ConsoleSettings settings_;
  EndCursor endCursor_;
};

// The hold of the run, which the control handler and the crash ends reach.
ConsoleHold& consoleHold();
