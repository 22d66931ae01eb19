#include "host/posix/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/posix/signals.h"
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

ByteSource::Wait DescriptorBytes::waitForBytes(std::uint8_t* into, int capacity, int& got,
                                               int timeoutMs) {
  got = 0;
  pollfd fds[2] = {{input_, POLLIN, 0}, {wake_, POLLIN, 0}};
  int ready = ::poll(fds, wake_ >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) return failed(errno);
    // Interrupted by a signal: its handler has set the break request, or
    // left work for the display (and a byte on the wake-up pipe, if any).
    if (wake_ < 0) woken();
    return Wait::Woken;
  }
  if (ready == 0) return Wait::Timeout;
  if (wake_ >= 0 && fds[1].revents != 0) {
    drainWake();
    woken();
  }
  if (fds[0].revents == 0) return Wait::Woken;
  ssize_t n = ::read(input_, into, static_cast<size_t>(capacity));
  if (n > 0) {
    got = static_cast<int>(n);
    return Wait::Bytes;
  }
  if (n == 0) return Wait::Ended;
  if (errno == EINTR || errno == EAGAIN) return Wait::Woken;
  // A directory, a fault of the device, a terminal that has gone away: no
  // key will come, and this is no end of the input.
  return failed(errno);
}

ByteSource::Wait DescriptorBytes::failed(int error) {
  failure_ = std::strerror(error);
  return Wait::Failed;
}

bool DescriptorBytes::breakRequested() { return breakSignalled(); }

// One read: poll has said it will not block, and whatever it leaves wakes
// the next poll at once.
void DescriptorBytes::drainWake() {
  std::uint8_t drained[64];
  [[maybe_unused]] ssize_t n = ::read(wake_, drained, sizeof drained);
}

void DescriptorBytes::woken() {
  if (display_) display_->redraw();
}
