#pragma once
// The files of Windows, by path relative to the current directory: opened
// for reading only, shared with other readers, never created. A directory
// is refused as access denied; no handle is inherited by a child process.
// An open or a read gives up with Interrupted once the break request is set.

#include "seam/tables.h"

FileFailure openWindowsFile(const char* name, FileHandle& handle);
// Up to `size` bytes; fewer only at the end of the file.
FileFailure readWindowsFile(FileHandle handle, unsigned char* block, int size, int& got);
FileFailure closeWindowsFile(FileHandle handle);
// The kind of `name` from its attributes, without opening it.
FileKind windowsFileKind(const char* name);
