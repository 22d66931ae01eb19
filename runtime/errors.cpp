#include "runtime/errors.h"

#include <cstring>

#include "console/plain_form.h"
#include "console/screen.h"
#include "runtime/arithmetic.h"
#include "runtime/program_end.h"

int pendingFault = 0;

void recordFault(int number) {
  if (pendingFault == 0) pendingFault = number;
}

void endStatement(Location where) {
  if (pendingFault != 0) raiseError(pendingFault, where);
}

int formatErrorReport(int number, int location, char* out) {
  int length = 0;
  auto append = [&](std::string_view part) {
    std::memcpy(out + length, part.data(), part.size());
    length += static_cast<int>(part.size());
  };
  append("Error");
  append(formatPlain(number, Location::None).view());
  append(" at pgm-ctr:");
  append(formatPlain(location, Location::None).view());
  return length;
}

void raiseError(int number, Location where) {
  setArithmeticMode();
  int reported = pendingFault != 0 ? pendingFault : number;
  pendingFault = 0;
  char report[64];
  int length = formatErrorReport(reported, locationNumber(where), report);
  TextScreen& s = screen();
  s.setColour(7, 0, Location::None);
  // The report always starts a new row, even from column 1.
  s.endLine();
  s.putText({report, static_cast<std::size_t>(length)});
  endProgram(EndReason::Error);
}
