#pragma once
// The signals a run cares about, handled the only safe way: a handler sets a
// flag, writes a byte to wake the key wait, puts the terminal back or
// re-raises; everything else happens in the main flow.
//
//   SIGINT             the break request (the interrupt key is Ctrl+Break);
//                      it breaks off a table open or read that waits
//   SIGWINCH           the terminal's size changed: redraw
//   SIGTSTP            restore the terminal, then stop as usual
//   SIGCONT            raw mode again, and redraw
//   SIGPIPE            ignored: a closed output is a failed write, not an end
//   every other signal whose default ends the process (SIGTERM, SIGHUP,
//   SIGQUIT, SIGUSR1, SIGALRM, SIGSEGV, ...): restore the terminal, then
//   end as the signal would
//
// A signal ignored by whoever started the program stays ignored; one that
// already has a handler (a sanitizer's) keeps it.

// Installs the handlers, then makes the wake-up pipe. The handlers need no
// descriptor of their own; without two free descriptors there is no pipe,
// and a signal wakes the wait only by interrupting it. The break request
// and the other flags are clear after each call (a run begins with them
// clear, also when the handlers are in place already) and once removed.
void installSignalHandlers();
// The dispositions found by installSignalHandlers() again.
void removeSignalHandlers();

// Readable once a handler has run since the wait last read it; -1 when
// there is no wake-up pipe.
int wakeDescriptor();

// Whether the interrupt signal is the program's: not when whoever started
// it chose to ignore it (a job started in the background).
bool interruptHandled();

// The break request: set by SIGINT at any moment, until the handlers are
// removed.
bool breakSignalled();

// Each tells once whether its signal came since it was last asked.
bool takeResize();
bool takeContinue();
