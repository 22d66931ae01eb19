#include "host/posix/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "host/posix/terminal.h"

namespace {
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }
}  // namespace

StreamWrite writeStream(int fd, std::string_view text) {
  if (writeAll(fd, text)) return {};
  return {false, std::strerror(errno)};
}

// open() takes the lowest free number, which is the closed stream's own as
// long as the ones below it are open; they are opened in that order.
bool openClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (isOpen(fd)) continue;
    if (fd == STDOUT_FILENO) outputClosed = true;
    int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return outputClosed;
}
