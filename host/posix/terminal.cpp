#include "host/posix/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "host/posix/host_state.h"
#include "host/posix/signals.h"

bool isTerminal(int fd) { return ::isatty(fd) == 1; }

bool terminalIsDumb() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

bool sameTerminal(int a, int b) {
  if (!isTerminal(a) || !isTerminal(b)) return false;
  struct stat first = {};
  struct stat second = {};
  if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) return false;
  return first.st_rdev == second.st_rdev;
}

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

termios rawModeOf(const termios& found, bool interruptHandled) {
  termios raw = found;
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
  // With the signal keys off, Ctrl+C (03h) is the break all the same; as a
  // byte it would reach the program only where it reads keys. NOFLSH: the
  // kernel drops nothing typed or drawn; the break drops the keys itself.
  if ((found.c_lflag & ISIG) == 0 && interruptHandled) {
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_cc[VINTR] = 0x03;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
    raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  }
  // Output processing is left as it is: the screen is drawn by absolute
  // positions and sends no line ends of its own. The line settings (c_cflag)
  // are not the program's business.
  return raw;
}

termios quietModeOf(const termios& found) {
  termios quiet = found;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  return quiet;
}

namespace {

TakenTerminal& keys() { return posixHostState.keys; }
TakenTerminal& display() { return posixHostState.display; }

// The one place where a terminal's settings change.
bool setModes(int fd, const termios& modes) { return ::tcsetattr(fd, TCSANOW, &modes) == 0; }

// A handler looks at the settings only while the descriptor is set; the
// fences keep the copying between the two stores.
bool take(TakenTerminal& terminal, int fd, termios (*runModeOf)(const termios&)) {
  if (terminal.fd >= 0) return true;
  termios found{};
  if (::tcgetattr(fd, &found) != 0) return false;
  termios run = runModeOf(found);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  terminal.found = found;
  terminal.run = run;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // Taken before the change, so that a signal that comes during it still
  // finds the settings to put back.
  terminal.fd = fd;
  if (setModes(fd, run)) return true;
  terminal.fd = -1;
  return false;
}

// With the signals held off until both are done: a stop and a continue in
// between would set the run's settings again on a terminal no longer
// taken, and an end in between would leave them. SIGTTOU is not held: a run
// in the background waits for the foreground before it changes settings
// that another job may have set meanwhile.
void release(TakenTerminal& terminal) {
  if (terminal.fd < 0) return;
  sigset_t all, previous;
  sigfillset(&all);
  sigdelset(&all, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  setModes(terminal.fd, terminal.found);
  terminal.fd = -1;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

termios rawModeWithTheBreak(const termios& found) { return rawModeOf(found, interruptHandled()); }

}  // namespace

bool takeKeyTerminal(int fd) { return take(keys(), fd, rawModeWithTheBreak); }

bool takeDisplayTerminal(int fd) { return take(display(), fd, quietModeOf); }

bool keyTerminalTaken() { return keys().fd >= 0; }

void releaseTerminals() {
  release(display());
  release(keys());
}

void restoreFoundModes() {
  for (TakenTerminal* terminal : {&keys(), &display()})
    if (terminal->fd >= 0) setModes(terminal->fd, terminal->found);
}

bool inForeground(int fd) {
  pid_t foreground = ::tcgetpgrp(fd);
  return foreground < 0 || foreground == ::getpgrp();
}

// A job stopped with Ctrl+Z loses the terminal to the shell at once,
// possibly before this process's own handler has run, and a job continued
// with `bg` has none: a terminal whose foreground is another job is not
// ours to take.
bool restoreRunModes() {
  TakenTerminal* terminals[] = {&keys(), &display()};
  for (TakenTerminal* terminal : terminals)
    if (terminal->fd >= 0 && !inForeground(terminal->fd)) return false;
  for (TakenTerminal* terminal : terminals)
    if (terminal->fd >= 0) setModes(terminal->fd, terminal->run);
  return true;
}
