#pragma once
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
