/*
 * Maps the mode bits from a single stat call to a FileKind.
 */
#include "host/posix/file_kind.h"

#include <sys/stat.h>

FileKind posixFileKind(const char* name) {
  struct stat status;
  // stat follows symbolic links, so a dangling one gives Unknown, just like a missing file.
  if (::stat(name, &status) != 0) return FileKind::Unknown;
  if (S_ISREG(status.st_mode)) return FileKind::File;
  if (S_ISDIR(status.st_mode)) return FileKind::Folder;
  if (S_ISFIFO(status.st_mode)) return FileKind::NamedPipe;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::Device;
  if (S_ISSOCK(status.st_mode)) return FileKind::Socket;
  return FileKind::Other;
}
