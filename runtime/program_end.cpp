#include "runtime/program_end.h"

#include "app/table_files.h"
#include "console/screen.h"
#include "runtime/arithmetic.h"
#include "runtime/errors.h"

volatile std::sig_atomic_t breakRequest = 0;

void beginProgram() {
  setArithmeticMode();
  pendingFault = 0;
  screen().reset();
  screen().hideCursor();
}

void endProgram(EndReason reason) {
  closeAllTables();
  screen().restoreCursor();
  throw ProgramEnd{reason};
}

void endOnBreak() {
  breakRequest = 0;
  endProgram(EndReason::Break);
}
