#pragma once
// The exit status of the program: what a script reads to tell the ends of
// a run apart.
//
//   0         a normal end
//   5 ... 76  an error stop: the error number itself (5, 6, 7, 11, ... 76)
//   1         the final screen (or --help, --version) could not be written
//   2         a bad command line
//   130       a break: the interrupt key, or the end of piped input before
//             the answers, as shells report an interrupted program
//
// Every error number the program can raise lies in 1 ... 125, clear of the
// statuses that shells give to programs ended by a signal, and none is 1
// or 2.

#include <string>

#include "runtime/program_end.h"

constexpr int kExitNormal = 0;
constexpr int kExitOutputLost = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBreak = 130;

// The status after the run `end`; `outputWritten` false when what was meant
// for standard output did not get there, which a script must not miss.
int exitStatusOf(const ProgramEnd& end, bool outputWritten);

// The line on standard error when `what` could not be written to standard
// output, with the system's words `why`.
std::string outputLostInWords(const char* what, const char* why);
