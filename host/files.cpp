#include "host/files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileServices::open(const char* name, int& handle) {
  int fd;
  do {
    fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    int failure = errno;
    ::close(fd);
    return failure;
  }
  // A directory opens for reading on POSIX but holds no table.
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  handle = fd;
  return 0;
}

int PosixFileServices::read(int handle, unsigned char* block, int size, int& got) {
  got = 0;
  // A short count means the end of the file to the caller, so a read cut
  // short by a signal or a slow device is carried on until the end.
  while (got < size) {
    ssize_t n = ::read(handle, block + got, static_cast<size_t>(size - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += static_cast<int>(n);
  }
  return 0;
}

int PosixFileServices::close(int handle) {
  // After EINTR the descriptor is released all the same, and a file opened
  // for reading has nothing left to lose, so it counts as closed.
  if (::close(handle) != 0 && errno != EINTR) return errno;
  return 0;
}

FileServices& hostFileServices() {
  static PosixFileServices services;
  return services;
}
