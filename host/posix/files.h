#pragma once
// The operating system's files, by path relative to the current directory.
// A directory is refused as access denied; no handle leaks into a child
// process.

#include "app/file_services.h"

class PosixFileServices : public FileServices {
 public:
  FileFailure open(const char* name, FileHandle& handle) override;
  FileFailure read(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure close(FileHandle handle) override;
};

// The kind of failure an errno value stands for.
FileFailure fileFailureOfErrno(int error);
