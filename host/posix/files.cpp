#include "host/posix/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "host/posix/signals.h"

namespace {

// The kind of failure an errno value stands for.
FileFailure fileFailureOfErrno(int error) {
  switch (error) {
    case ENOENT: return FileFailure::NotFound;
    // A part of the path is no directory, or cannot be followed.
    case ENOTDIR:
    case ELOOP: return FileFailure::PathNotFound;
    case EMFILE:
    case ENFILE: return FileFailure::TooManyFiles;
    case EACCES:
    case EPERM:
    // A directory under a table's name holds no table.
    case EISDIR: return FileFailure::AccessDenied;
    case ENOMEM: return FileFailure::NoMemory;
    case EROFS: return FileFailure::WriteProtected;
    // There is no "drive not ready" here: a drive that is not ready
    // reports EIO like any other fault of the medium.
    case EIO: return FileFailure::DeviceIo;
    // A device file with no device behind it: an unknown unit.
    case ENXIO:
    case ENODEV: return FileFailure::DeviceFault;
    default: return FileFailure::Other;
  }
}

}  // namespace

// An open or read that a signal interrupted goes on, unless that signal was
// the break request: a FIFO without a writer or a terminal may make it wait
// for good. The break request is looked at before each call too, so that
// one which came just before it is not slept through.
FileFailure openPosixFile(const char* name, FileHandle& handle) {
  int fd;
  do {
    if (breakSignalled()) return FileFailure::Interrupted;
    fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fileFailureOfErrno(errno);
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    int error = errno;
    ::close(fd);
    return fileFailureOfErrno(error);
  }
  // A directory opens for reading on POSIX but holds no table.
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    return fileFailureOfErrno(EISDIR);
  }
  handle = fd;
  return FileFailure::None;
}

FileFailure readPosixFile(FileHandle handle, unsigned char* block, int size, int& got) {
  got = 0;
  int fd = static_cast<int>(handle);
  // A short count means the end of the file to the caller, so a read cut
  // short by a signal or a slow device is carried on until the end.
  while (got < size) {
    if (breakSignalled()) return FileFailure::Interrupted;
    ssize_t n = ::read(fd, block + got, static_cast<size_t>(size - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fileFailureOfErrno(errno);
    if (n == 0) break;
    got += static_cast<int>(n);
  }
  return FileFailure::None;
}

FileFailure closePosixFile(FileHandle handle) {
  // After EINTR the descriptor is released all the same, and a file opened
  // for reading has nothing left to lose, so it counts as closed.
  if (::close(static_cast<int>(handle)) != 0 && errno != EINTR) return fileFailureOfErrno(errno);
  return FileFailure::None;
}

bool findNameInOtherCase(const char* name, char* found, int size) {
  const char* slash = std::strrchr(name, '/');
  const std::string folder = slash == nullptr ? "." : std::string(name, slash + 1);
  const char* wanted = slash == nullptr ? name : slash + 1;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return false;
  std::string best;
  while (const dirent* entry = ::readdir(directory)) {
    const char* candidate = entry->d_name;
    if (::strcasecmp(candidate, wanted) != 0 || std::strcmp(candidate, wanted) == 0) continue;
    if (best.empty() || best > candidate) best = candidate;
  }
  ::closedir(directory);
  if (best.empty() || best.size() >= static_cast<std::size_t>(size)) return false;
  std::memcpy(found, best.c_str(), best.size() + 1);
  return true;
}

FileKind posixFileKind(const char* name) {
  struct stat status;
  if (::stat(name, &status) != 0) return FileKind::Unknown;
  if (S_ISREG(status.st_mode)) return FileKind::File;
  if (S_ISDIR(status.st_mode)) return FileKind::Folder;
  if (S_ISFIFO(status.st_mode)) return FileKind::NamedPipe;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::Device;
  if (S_ISSOCK(status.st_mode)) return FileKind::Socket;
  return FileKind::Other;
}
