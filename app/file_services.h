#pragma once
// The file services the table files need from the host: open an existing
// file for reading only, read a stretch of it, close it. Files are never
// created, written or changed. Each host implements them over its own
// calls and says why an operation failed in these kinds, which
// hostErrorNumber turns into run-time error numbers.

#include <cstdint>

enum class FileFailure {
  None,
  NotFound,        // also an invalid drive, no more files
  PathNotFound,
  TooManyFiles,
  AccessDenied,    // also a directory under the file's name
  NoMemory,
  WriteProtected,
  NotReady,
  DeviceIo,        // data error, seek error, unknown medium, read or write fault
  DeviceFault,     // unknown unit, general failure
  Other,
  // Not a failure of the file: the break request came while the host
  // waited (a FIFO without a writer, a terminal). The run ends as a break does.
  Interrupted,
};

// A host's handle of an open file: a descriptor, or a slot the host keeps.
using FileHandle = std::intptr_t;

// An operation that may wait for long (an open or a read of a FIFO or a
// terminal) gives up with Interrupted once the break request is set.
class FileServices {
 public:
  virtual ~FileServices() = default;
  // Opens the existing file `name` for reading only; sets `handle` on success.
  virtual FileFailure open(const char* name, FileHandle& handle) = 0;
  // Reads up to `size` bytes from where the last read of `handle` ended into
  // `block`; sets `got` to the number that arrived. Fewer than `size` arrive
  // only at the physical end of the file.
  virtual FileFailure read(FileHandle handle, unsigned char* block, int size, int& got) = 0;
  virtual FileFailure close(FileHandle handle) = 0;
};
