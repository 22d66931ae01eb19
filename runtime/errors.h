#pragma once
// Run-time errors. Every failure of the program is one of these numbers, and
// every one of them ends the run, which then shows a one-line report.

#include "runtime/locations.h"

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
  kErrorEndOfData = 62,       // a table ended before the first byte of a field
  kErrorTooManyFiles = 67,
  kErrorWriteProtected = 70,
  kErrorNotReady = 71,
  kErrorDeviceIo = 72,
  kErrorAccessDenied = 75,
  kErrorPathNotFound = 76,
};

// The error number of the first arithmetic fault not yet reported; 0 if none.
extern int pendingFault;

// Records an arithmetic fault (5, 6 or 11). A fault already pending stays.
void recordFault(int number);

// The end of a statement that computes, stores, reads or compares numbers:
// a pending fault stops the program here, reported at `where`.
void endStatement(Location where);

// The error stop: the run ends, and its report shows `number` at `where`;
// a pending arithmetic fault is reported in place of `number`.
[[noreturn]] void raiseError(int number, Location where);
