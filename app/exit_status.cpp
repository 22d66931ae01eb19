/*
 * Turns the end of a run into the status of the process, with lost output outranking the run's own
 * result, and words the message about that loss.
 */
#include "app/exit_status.h"

#include <string>

int exitStatusOf(const ProgramEnd& end, bool outputWritten) {
  if (!outputWritten) return kExitOutputLost;
  switch (end.reason) {
    case EndReason::Normal: return kExitNormal;
    case EndReason::Break: return kExitBreak;
    case EndReason::Error: return end.errorNumber;
  }
  return kExitNormal;
}

std::string outputLostInWords(const char* what, const char* why) {
  return std::string("whist: cannot write ") + what + " to standard output: " + why + "\n";
}
