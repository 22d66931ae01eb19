/*
 * Each way of ending a run fills a ProgramEnd and throws it, so control leaves through the stack
 * to whoever catches it.
 */
#include "runtime/program_end.h"

#include "runtime/arithmetic.h"

void beginProgram() { setArithmeticMode(); }

void endProgram(EndReason reason) { throw ProgramEnd{reason}; }

void endOnBreak() { endProgram(EndReason::Break); }

// The reason stays Break, so only inputEnded and the place tell this end from a break request.
void endOnInputEnd(Location where) {
  ProgramEnd end{EndReason::Break};
  end.where = where;
  end.inputEnded = true;
  throw end;
}

void endOnLostInput(const char* why) {
  ProgramEnd end{EndReason::InputLost};
  end.why = why;
  throw end;
}

void raiseError(int number, Location where) {
  // Whatever the arithmetic unit held when the fault came is discarded.
  setArithmeticMode();
  throw ProgramEnd{EndReason::Error, number, where};
}
