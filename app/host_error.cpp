/*
 * Translates failures of the host's file services into the program's own error numbers and ends
 * the run with them.
 */
#include "app/host_error.h"

#include "runtime/errors.h"
#include "runtime/program_end.h"

int hostErrorNumber(FileFailure failure) {
  switch (failure) {
    case FileFailure::NotFound: return kErrorFileNotFound;
    case FileFailure::PathNotFound: return kErrorPathNotFound;
    case FileFailure::TooManyFiles: return kErrorTooManyFiles;
    case FileFailure::AccessDenied: return kErrorAccessDenied;
    case FileFailure::NoMemory: return kErrorNoMemory;
    case FileFailure::WriteProtected: return kErrorWriteProtected;
    case FileFailure::NotReady: return kErrorNotReady;
    case FileFailure::DeviceIo: return kErrorDeviceIo;
    case FileFailure::DeviceFault: return kErrorDeviceFault;
    // Listed by name instead of under a default, so that a compiler can warn when a new kind has
    // no case.
    case FileFailure::None:
    case FileFailure::Other:
    case FileFailure::Interrupted: break;
  }
  return kErrorHostFailure;
}

void stopOnFileFailure(FileFailure failure, Location where) {
  // Has to come first: hostErrorNumber would report a break as kErrorHostFailure.
  if (failure == FileFailure::Interrupted) endOnBreak();
  raiseError(hostErrorNumber(failure), where);
}
