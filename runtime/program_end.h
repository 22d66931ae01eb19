#pragma once
// The start and the end of a run, the error stop and the run-time error
// numbers.
//
// The end of a run is the one exception that crosses module borders: every
// path that ends the program throws ProgramEnd, and the run catches it once,
// where it shows an error's report, closes the tables and gives the cursor
// back. Tests catch it too, to observe a stop.

#include "runtime/locations.h"

// The run-time error numbers. Every failure of the program is one of them,
// and every one of them ends the run (raiseError), which then shows a
// one-line report.
enum ErrorNumber : int {
  kErrorBadArgument = 5,      // colour or position out of range; other invalid operation
  kErrorOverflow = 6,         // beyond single range, or a whole-number conversion out of range
  kErrorNoMemory = 7,         // the host has no memory for a file operation
  kErrorDivisionByZero = 11,  // also zero divided by zero
  kErrorNoRoom = 14,          // no room for a table file's buffer
  kErrorHostFailure = 51,     // a host failure without a number of its own
  kErrorFileNotFound = 53,
  kErrorFileNotOpen = 54,
  kErrorFileOpenAlready = 55,
  kErrorDeviceFault = 57,
  kErrorEndOfData = 62,  // a table ended before the first byte of a field
  kErrorTooManyFiles = 67,
  kErrorWriteProtected = 70,
  kErrorNotReady = 71,
  kErrorDeviceIo = 72,
  kErrorAccessDenied = 75,
  kErrorPathNotFound = 76,
};

// A run ends normally, by an error stop, by the break request (or the end
// of the keys), or because its keys cannot be read at all.
enum class EndReason { Normal, Error, Break, InputLost };

struct ProgramEnd {
  EndReason reason = EndReason::Normal;
  // For an error stop: the number to report and the place it arose.
  int errorNumber = 0;
  Location where = Location::None;
  // The table file (1 ... 6) and its field (1 for the first) that the run
  // was at; 0 for none. The run fills them in where it catches the end.
  int fileNumber = 0;
  int fieldNumber = 0;
  // For InputLost: the system's words for why the keys cannot be read.
  const char* why = "";
  // For Break: the keys ended at an entry that held nothing, which no
  // answer will ever fill; `where` is that entry's place.
  bool inputEnded = false;
  // That table held a tab or a semicolon in the fields read: at the end of
  // its data the words say that neither separates numbers.
  bool tableHeldTabOrSemicolon = false;
  // A table not found that its folder holds under this name, in other
  // letter case (r3.dat for R3.DAT); empty for none.
  char tableFoundAs[8] = {};
};

// The arithmetic mode of a run.
void beginProgram();

// Ends the run. Does not return.
[[noreturn]] void endProgram(EndReason reason = EndReason::Normal);

// Ends the run on the break request, without a report. The host drops the
// keys typed ahead when it sees the reason Break.
[[noreturn]] void endOnBreak();

// Ends the run as a break does, without a report: the keys ended at the
// empty entry of place `where`.
[[noreturn]] void endOnInputEnd(Location where);

// Ends the run without a report: the keys cannot be read, for the reason
// `why` (the system's words, kept by the caller for good).
[[noreturn]] void endOnLostInput(const char* why);

// The error stop: the run ends, and its report shows `number` at `where`.
// An arithmetic fault (5, 6, 11) is acted on at the end of the statement it
// arose in; every statement of the program that can fault is one call
// (a store, a conversion, a ratio) that raises it there itself.
[[noreturn]] void raiseError(int number, Location where);
