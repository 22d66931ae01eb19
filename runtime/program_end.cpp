#include "runtime/program_end.h"

#include "runtime/arithmetic.h"
#include "runtime/errors.h"

volatile std::sig_atomic_t breakRequest = 0;

void beginProgram() {
  setArithmeticMode();
  pendingFault = 0;
}

void endProgram(EndReason reason) { throw ProgramEnd{reason}; }

void endOnBreak() {
  breakRequest = 0;
  endProgram(EndReason::Break);
}
