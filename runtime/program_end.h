#pragma once
// The start and the orderly end of a run.
//
// The end of a run is the one exception that crosses module borders: every
// path that ends the program throws ProgramEnd, and the run catches it once,
// where it shows an error's report, closes the tables and gives the cursor
// back. Tests catch it too, to observe a stop.

#include <csignal>

#include "runtime/locations.h"

enum class EndReason { Normal, Error, Break };

struct ProgramEnd {
  EndReason reason = EndReason::Normal;
  // For an error stop: the number to report (a pending arithmetic fault
  // wins over the error raised) and the place it arose.
  int errorNumber = 0;
  Location where = Location::None;
};

// Set by the break request (the interrupt key) at any moment; polled by the
// key wait, by every writeText and by every number output. Only endOnBreak
// clears it.
extern volatile std::sig_atomic_t breakRequest;

// The arithmetic mode, and no fault pending.
void beginProgram();

// Ends the run. Does not return.
[[noreturn]] void endProgram(EndReason reason = EndReason::Normal);

// Ends the run without a report; the break request is cleared. Keys waiting
// are discarded by the host when it sees the reason Break.
[[noreturn]] void endOnBreak();
