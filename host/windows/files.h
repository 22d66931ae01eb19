#pragma once
// The files of Windows, by path relative to the current directory: opened
// for reading only, shared with other readers, never created. A directory
// is refused as access denied; no handle is inherited by a child process.

#include <windows.h>

#include "app/file_services.h"

class WindowsFileServices : public FileServices {
 public:
  FileFailure open(const char* name, FileHandle& handle) override;
  FileFailure read(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure close(FileHandle handle) override;
};

// The kind of failure a Windows error code stands for. The codes that
// Windows kept from the disk services of old have their kinds one to one.
FileFailure fileFailureOfWindowsError(DWORD error);
