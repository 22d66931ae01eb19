#pragma once
// How a call ended the run, as the tests of every layer see it.

#include <string>

#include "runtime/program_end.h"

// The report an error stop shows, "Error 62  at pgm-ctr: 230 ": the
// number and the place in the plain form of whole numbers.
inline std::string reportText(int number, int location) {
  return "Error " + std::to_string(number) + "  at pgm-ctr: " + std::to_string(location) + " ";
}

// The words a test compares for the end of a run: an error stop's report,
// "break", "end of the keys" (at an empty entry), "normal end".
inline std::string endText(const ProgramEnd& end) {
  switch (end.reason) {
    case EndReason::Error: return reportText(end.errorNumber, locationNumber(end.where));
    case EndReason::Break: return end.inputEnded ? "end of the keys" : "break";
    case EndReason::Normal: return "normal end";
    case EndReason::InputLost: return std::string("input lost: ") + end.why;
  }
  return "";
}

// Runs `action`: how it ended the run (endText), or "" when it went on.
template <class Action>
std::string stopReport(Action action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return endText(end);
  }
  return "";
}
