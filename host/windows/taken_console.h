#pragma once
// The console as a run takes it: its settings as the run found them, and
// restoring them by whatever end the run takes, the normal one, a control
// event or a crash.

#include <windows.h>

// The console's settings that a run changes, as found at its start, and
// putting them back. Every console setting the program makes is made here.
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

// Where the cursor goes when the console is restored: below the output.
struct EndCursor {
  bool move = false;     // nothing drawn: the cursor stays where it is
  COORD at{};            // the cell, in the screen buffer
  bool newLine = false;  // then a line end, for a row below the buffer's last
};

// The console as a run takes it, and restoring it by whatever end the run
// takes. A console closed under the program and a crash end it on another
// thread or in the middle of a fault, not through the main flow: so the
// drawing and the restoring take one lock, and once the console is
// restored nothing draws on it any more.
class TakenConsole {
 public:
  TakenConsole();
  ~TakenConsole();
  TakenConsole(const TakenConsole&) = delete;
  TakenConsole& operator=(const TakenConsole&) = delete;

  // From now on the console is taken: `settings` are what restore() puts
  // back.
  void take(const ConsoleSettings& settings);
  bool taken();

  // Runs `draw` unless the console has been restored.
  template <class Draw>
  void whileTaken(Draw draw) {
    Locked locked(lock_);
    if (taken_) draw();
  }

  // After each frame: where the cursor goes at the end.
  void setEndCursor(const EndCursor& cursor);

  // The cursor below the output, the settings as they were. Only the first
  // call does anything; safe on any thread, and in a crash of the thread
  // that draws.
  void restore();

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

  // A critical section, not a slim lock: a crash while drawing restores the
  // console on the same thread, which may then enter it again.
  CRITICAL_SECTION lock_;
  bool taken_ = false;
  ConsoleSettings settings_;
  EndCursor endCursor_;
};

// The console of the run, which the control handler and the crash ends reach.
TakenConsole& takenConsole();

// A run that ends in a fault restores the console all the same: the
// filter of unhandled exceptions (access violations and the like) and the
// abort signal (also the end of an uncaught C++ exception) restore it, then
// the process ends as it would have without them.
void installCrashRestore();
void removeCrashRestore();
