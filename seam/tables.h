#pragma once
// The table files as the program reaches them: an existing file opened by
// name for reading only, read from where the last read ended, closed, and
// what the check asks of a name before it opens anything. Never created or
// changed. Each platform's host gives them (host/posix, host/windows,
// host/web); the tests hold them in memory. Called from the program's one
// thread.

#include <cstdint>

// Why an operation on the table files failed, in kinds every platform can
// tell; the program turns each into its run-time error number.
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

// What stands under a name in the file system, as far as the host can tell.
enum class FileKind {
  File,       // a regular file
  Folder,     // a directory
  NamedPipe,  // a FIFO
  Device,     // a character or block device
  Socket,
  Other,    // something else the host can name
  Unknown,  // nothing found, or not to be looked at: an open says why
};

class Tables {
 public:
  virtual ~Tables() = default;

  // An open or read that may wait for long (a FIFO, a terminal) gives up
  // with Interrupted once the terminal's break request is pending.
  virtual FileFailure openFile(const char* name, FileHandle& handle) = 0;
  // Up to `size` bytes into `block`; `got` tells how many came. Fewer than
  // `size` come only at the physical end of the file.
  virtual FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) = 0;
  virtual FileFailure closeFile(FileHandle handle) = 0;
  // After an open found no file `name`: the name of a file in its folder
  // that differs from it in letter case alone, written into `found` (room
  // for `size` bytes with the ending zero) for the words after the stop.
  // False when there is none; always where names do not tell letter case
  // apart, since the open would have found that file.
  virtual bool nameInOtherCase(const char* name, char* found, int size) = 0;
  // The kind of `name`, found without opening it: nothing that opening a
  // FIFO or a device could set off (a wait, a rewind) happens. Follows a
  // symbolic link. An open of a Folder is refused as AccessDenied.
  virtual FileKind fileKind(const char* name) = 0;
};
