#include "host/windows/control_events.h"

#include <atomic>

#include "host/windows/taken_console.h"

namespace {
// Kept open for good: the handler's thread may still signal it after the
// handler was removed.
HANDLE wake = nullptr;
bool installed = false;
std::atomic<bool> breakPending{false};
}  // namespace

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_BREAK_EVENT:
    case CTRL_C_EVENT:
      // The flag before the wake-up: a wait that wakes finds it set.
      breakPending.store(true);
      if (wake) ::SetEvent(wake);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: takenConsole().restore(); return FALSE;
    default: return FALSE;
  }
}

bool installControlHandler() {
  if (installed) return true;
  // Auto-reset: each wait that it wakes takes it.
  if (!wake) wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!wake) return false;
  installed = ::SetConsoleCtrlHandler(onControlEvent, TRUE) != 0;
  return installed;
}

void removeControlHandler() {
  if (!installed) return;
  ::SetConsoleCtrlHandler(onControlEvent, FALSE);
  installed = false;
}

HANDLE wakeEvent() { return wake; }

bool breakEventPending() { return breakPending.load(); }

void clearBreakEvent() { breakPending.store(false); }
