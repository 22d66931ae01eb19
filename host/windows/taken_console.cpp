/*
 * Reads console settings, keeps them while a run changes the console, and puts them back once.
 * take() stores the settings and sets a flag; restore() clears the flag and applies them, so later
 * calls find nothing to do. The exception filter and the abort handler both go through the same
 * restore(), and the lock keeps it from overlapping with drawing done under whileTaken().
 */
#include "host/windows/taken_console.h"

#include <windows.h>
#include <csignal>

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

ConsoleSettings readConsoleSettings(HANDLE input, HANDLE output) {
  ConsoleSettings settings;
  // The handle is stored only once its mode has been read, so a non-null handle vouches for the
  // saved value.
  if (isConsole(input) && ::GetConsoleMode(input, &settings.inputMode)) settings.input = input;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (isConsole(output) && ::GetConsoleMode(output, &settings.outputMode) &&
      ::GetConsoleCursorInfo(output, &settings.cursor) &&
      ::GetConsoleScreenBufferInfo(output, &info)) {
    // Set only after all three reads succeed; otherwise output stays null and restoring skips the
    // partly filled fields.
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
  // For example, 0x1F7 loses line, echo and mouse input to become 0x1E1, then gains window input:
  // 0x1E9. Other bits keep the user's choice.
  mode |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  return mode;
}

TakenConsole::TakenConsole() { ::InitializeCriticalSection(&lock_); }

TakenConsole::~TakenConsole() { ::DeleteCriticalSection(&lock_); }

void TakenConsole::take(const ConsoleSettings& settings) {
  Locked locked(lock_);
  settings_ = settings;
  // Drops the end position of an earlier run, which would otherwise move the cursor although
  // nothing was drawn.
  endCursor_ = EndCursor{};
  taken_ = true;
}

bool TakenConsole::taken() {
  Locked locked(lock_);
  return taken_;
}

void TakenConsole::setEndCursor(const EndCursor& cursor) {
  Locked locked(lock_);
  endCursor_ = cursor;
}

void TakenConsole::restore() {
  Locked locked(lock_);
  if (!taken_) return;
  // Cleared before the console calls: if one of them faults, the crash filter enters restore()
  // again on this thread and returns at the check above.
  taken_ = false;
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
TakenConsole& takenConsole() {
  static TakenConsole* theConsole = new TakenConsole;
  return *theConsole;
}

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;
bool installed = false;

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
  takenConsole().restore();
  // An earlier filter still decides what happens to the exception, now with the console already
  // restored.
  if (previousFilter) return previousFilter(exception);
  return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
  takenConsole().restore();
  // With the default action back in place, the raise below ends the process instead of calling
  // this handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void installCrashRestore() {
  // A second installation would record onUnhandledException as its own predecessor, and the filter
  // would then call itself without end.
  if (installed) return;
  previousFilter = ::SetUnhandledExceptionFilter(onUnhandledException);
  previousAbort = std::signal(SIGABRT, onAbort);
  // SIG_ERR reports a failure and is no handler, so it must not be passed back to signal() on
  // removal.
  if (previousAbort == SIG_ERR) previousAbort = SIG_DFL;
  installed = true;
}

void removeCrashRestore() {
  if (!installed) return;
  ::SetUnhandledExceptionFilter(previousFilter);
  std::signal(SIGABRT, previousAbort);
  installed = false;
}
