#pragma once
// The table files of the POSIX host: the system's files opened, read and
// closed, and the kind of what stands under a path.

#include "seam/tables.h"

// The operating system's files, by path relative to the current directory.
// A directory is refused as access denied; no handle leaks into a child
// process. An open or a read that waits (a FIFO without a writer, a
// terminal) gives up with Interrupted once the break request is set.
FileFailure openPosixFile(const char* name, FileHandle& handle);
// Up to `size` bytes; fewer only at the end of the file.
FileFailure readPosixFile(FileHandle handle, unsigned char* block, int size, int& got);
FileFailure closePosixFile(FileHandle handle);

// A file beside `name` (in its folder: the current directory when the name
// has none) whose name differs from it in letter case alone, the first in
// the order of bytes when there are several; written into `found` with its
// ending zero when it fits in `size` bytes.
bool findNameInOtherCase(const char* name, char* found, int size);

// The kind of a file by its path, from its status alone: a FIFO or a device
// is never opened to tell it.
FileKind posixFileKind(const char* name);
