/*
 * Hooks unhandled exceptions and SIGABRT so that a faulting run gives the console back first, and
 * puts the earlier handlers back on removal.
 */
#include "host/windows/crash_give_back.h"

#include <windows.h>
#include <csignal>

#include "host/windows/console_hold.h"

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;
bool installed = false;

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
  consoleHold().giveBack();
  if (previousFilter) return previousFilter(exception);
  return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
  consoleHold().giveBack();
  // The default action is set before the raise, so the second signal ends the process instead of
  // entering this routine again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void installCrashGiveBack() {
  if (installed) return;
  previousFilter = ::SetUnhandledExceptionFilter(onUnhandledException);
  previousAbort = std::signal(SIGABRT, onAbort);
  if (previousAbort == SIG_ERR) previousAbort = SIG_DFL;
  installed = true;
}

void removeCrashGiveBack() {
  if (!installed) return;
  ::SetUnhandledExceptionFilter(previousFilter);
  std::signal(SIGABRT, previousAbort);
  installed = false;
}
