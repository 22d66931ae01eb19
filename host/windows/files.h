#pragma once
// The files of Windows, by path relative to the current directory: opened
// for reading only, shared with other readers, never created. A directory
// is refused as access denied; no handle is inherited by a child process.
// An open or a read gives up with Interrupted once the break request is set.

#include <windows.h>

#include "platform/file_failure.h"

FileFailure openWindowsFile(const char* name, FileHandle& handle);
// Up to `size` bytes; fewer only at the end of the file.
FileFailure readWindowsFile(FileHandle handle, unsigned char* block, int size, int& got);
FileFailure closeWindowsFile(FileHandle handle);

// The kind of failure a Windows error code stands for. The codes that
// Windows kept from the disk services of old have their kinds one to one.
FileFailure fileFailureOfWindowsError(DWORD error);
