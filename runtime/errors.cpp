#include "runtime/errors.h"

#include "runtime/arithmetic.h"
#include "runtime/program_end.h"

int pendingFault = 0;

void recordFault(int number) {
  if (pendingFault == 0) pendingFault = number;
}

void endStatement(Location where) {
  if (pendingFault != 0) raiseError(pendingFault, where);
}

void raiseError(int number, Location where) {
  // Whatever the arithmetic unit held when the fault came is discarded.
  setArithmeticMode();
  int reported = pendingFault != 0 ? pendingFault : number;
  pendingFault = 0;
  throw ProgramEnd{EndReason::Error, reported, where};
}
