#include "host/posix/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>

#include "host/posix/signals.h"

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

int openControllingTerminal() {
  int fd;
  do {
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

namespace {

// A descriptor that takes no more for now (a full pipe that another
// program set to non-blocking) takes more once its reader has read: wait
// for that, using no processor time. The break request gives up the wait.
bool waitUntilWritable(int fd) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
    if (breakSignalled()) return false;
  }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitUntilWritable(fd)) return false;
      continue;
    }
    if (n < 0) return false;
    // Nothing taken and no reason given: the device has no room.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void discardTypedAhead(int fd) { ::tcflush(fd, TCIFLUSH); }

TerminalSize terminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {25, 80};
  return {size.ws_row, size.ws_col};
}

termios rawModeOf(const termios& original) {
  termios raw = original;
  // Input: CR stays CR (ICRNL off), so Enter is told from Ctrl+J; no CR is
  // dropped or LF turned into CR (IGNCR, INLCR off); Ctrl+S and Ctrl+Q are
  // ordinary keys instead of stopping output, which would look like a hang
  // (IXON off); all eight bits arrive, for UTF-8 (ISTRIP off). BRKINT stays
  // as it is: a break on the line is an interrupt like the interrupt key.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IGNCR | INLCR | IXON | ISTRIP);
  // Local: no echo, since the program echoes what it accepts (ECHO off);
  // every key at once, not a line at a time (ICANON off); Ctrl+V and Ctrl+O
  // are ordinary keys (IEXTEN off). ISIG stays on: the interrupt key is the
  // break request and the suspend and quit keys keep their meaning.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // A read returns as soon as one byte is there, without a timer.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Output processing is left as it is: the screen is drawn by absolute
  // positions and sends no line ends of its own. The line settings (c_cflag)
  // are not the program's business.
  return raw;
}

bool RawMode::enter(int fd) {
  if (active()) return true;
  if (::tcgetattr(fd, &original_) != 0) return false;
  raw_ = rawModeOf(original_);
  // TCSANOW, never TCSAFLUSH: keys typed ahead belong to the entries.
  if (::tcsetattr(fd, TCSANOW, &raw_) != 0) return false;
  fd_ = fd;
  return true;
}

void RawMode::leave() {
  if (!active()) return;
  ::tcsetattr(fd_, TCSANOW, &original_);
  fd_ = -1;
}
