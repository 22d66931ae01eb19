#pragma once
// The console's control events, which Windows delivers at any moment on a
// thread of its own:
//
//   CTRL_BREAK_EVENT, CTRL_C_EVENT   the break request; the key wait wakes
//   CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
//                                    the console restored; then the
//                                    process ends as Windows ends it
//
// A process whose starter turned Ctrl+C off keeps it off, as a POSIX
// process keeps an interrupt signal ignored. The break request is the one
// state of the program that the handler's thread sets: it lives here.

#include <windows.h>

// False when the wake-up event cannot be made or the handler not installed.
bool installControlHandler();
void removeControlHandler();

// Signalled when a control event has set the break request. Made by the
// first installControlHandler(), then kept for the life of the process.
HANDLE wakeEvent();

// The break request: set by a break event at any moment, until cleared.
bool breakEventPending();
void clearBreakEvent();

// The routine the console calls.
BOOL WINAPI onControlEvent(DWORD event);
