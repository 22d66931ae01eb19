#include "host/posix/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/posix/terminal.h"

namespace {
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

bool pipeSignalPending() {
  sigset_t pending;
  sigemptyset(&pending);
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}
}  // namespace

// A write into a pipe whose reader has gone raises SIGPIPE, whose default
// ends the process without a word, before and after a run alike (--help,
// --check). Blocked while the write goes on, the signal waits and the write
// fails with EPIPE, which the caller puts in words; the signal the write
// raised is then taken, so that it is not delivered once unblocked.
StreamWrite writeStream(int fd, std::string_view text) {
  sigset_t pipeSignal;
  sigset_t previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::sigprocmask(SIG_BLOCK, &pipeSignal, &previous);
  const bool pendingBefore = pipeSignalPending();
  const bool written = writeAll(fd, text);
  const int error = errno;
  if (!written && error == EPIPE && !pendingBefore) {
    const timespec noWait{};
    ::sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (written) return {};
  return {false, std::strerror(error)};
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
