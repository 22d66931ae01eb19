#pragma once
// The signals a run cares about, handled the only safe way: a handler sets a
// flag, writes a byte to wake the key wait, puts the terminal back or
// re-raises; everything else happens in the main flow.
//
//   SIGINT             the break request (the interrupt key is Ctrl+Break)
//   SIGWINCH           the terminal's size changed: redraw
//   SIGTSTP            give the terminal back, then stop as usual
//   SIGCONT            raw mode again, and redraw
//   SIGTERM SIGHUP SIGQUIT  give the terminal back, then end as the signal would
//   SIGPIPE            ignored: a closed output is a failed write, not an end

// False when the wake-up pipe cannot be made; no handler is installed then.
bool installSignalHandlers();
// The dispositions found by installSignalHandlers() again.
void removeSignalHandlers();

// Readable once a handler has run since the wait last read it.
int wakeDescriptor();

// Each tells once whether its signal came since it was last asked.
bool takeResize();
bool takeContinue();
