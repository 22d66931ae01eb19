#pragma once
// The start and the orderly end of a run.
//
// The end of a run is the one exception that crosses module borders: every
// path that ends the program throws ProgramEnd, and the program's entry
// catches it once. Tests catch it too, to observe a stop.

#include <csignal>

enum class EndReason { Normal, Error, Break };

struct ProgramEnd {
  EndReason reason;
};

// Set by the break request (the interrupt key) at any moment; polled by the
// key wait and by every writeText. Only endOnBreak clears it.
extern volatile std::sig_atomic_t breakRequest;

// Arithmetic mode, no pending fault, the screen in its start state.
void beginProgram();

// Closes every table file still open, gives the cursor back its start shape
// and ends the run.
[[noreturn]] void endProgram(EndReason reason = EndReason::Normal);

// Ends the run without a report. Keys waiting are discarded by the host when
// it sees the reason Break.
[[noreturn]] void endOnBreak();
