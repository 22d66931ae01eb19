#pragma once
// Why a host's file operation failed, in kinds every platform can tell; the
// program turns each into its run-time error number.

#include <cstdint>

enum class FileFailure {
  None,
  NotFound,  // also an invalid drive, no more files
  PathNotFound,
  TooManyFiles,
  AccessDenied,  // also a directory under the file's name
  NoMemory,
  WriteProtected,
  NotReady,
  DeviceIo,     // data error, seek error, unknown medium, read or write fault
  DeviceFault,  // unknown unit, general failure
  Other,
  // Not a failure of the file: the break request came while the host
  // waited (a FIFO without a writer, a terminal). The run ends as a break does.
  Interrupted,
};

// A host's handle of an open file: a descriptor, or a slot the host keeps.
using FileHandle = std::intptr_t;
