#pragma once
// The stop of a run as the tests see it: the report an error leaves. Only
// the run's end is needed, so tests of every layer can use it.

#include <string>

#include "runtime/program_end.h"

// The report an error stop shows, "Error 62  at pgm-ctr: 230 ": the
// number and the place in the plain form of whole numbers.
inline std::string reportText(int number, int location) {
  return "Error " + std::to_string(number) + "  at pgm-ctr: " + std::to_string(location) + " ";
}

// Runs `action`; the report of the error it stopped with, "(end without
// report)" for an end of another kind, "" when it went on.
template <class Action>
std::string stopReport(Action action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    if (end.reason != EndReason::Error) return "(end without report)";
    return reportText(end.errorNumber, locationNumber(end.where));
  }
  return "";
}
