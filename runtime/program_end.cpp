#include "runtime/program_end.h"

#include "runtime/arithmetic.h"

void beginProgram() { setArithmeticMode(); }

void endProgram(EndReason reason) { throw ProgramEnd{reason}; }

void endOnBreak() { endProgram(EndReason::Break); }

void raiseError(int number, Location where) {
  // Whatever the arithmetic unit held when the fault came is discarded.
  setArithmeticMode();
  throw ProgramEnd{EndReason::Error, number, where};
}
