#include "host/posix/give_back.h"

#include <unistd.h>
#include <atomic>
#include <csignal>

namespace {

volatile std::sig_atomic_t terminalFd = -1;
termios originalModes{};
termios rawModes{};

// Two slots: the main flow fills the one not in use, then switches, so a
// handler always finds a complete sequence.
struct GiveBackSlot {
  int fd;  // the terminal the screen is shown on
  char bytes[kGiveBackCapacity];
  std::size_t length;
};
GiveBackSlot slots[2] = {};
std::atomic<int> activeSlot{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

// A handler looks at the modes only while terminalFd is set; the fences keep
// the copying between the two stores.
void setTerminalToRestore(int fd, const termios& original, const termios& raw) {
  terminalFd = -1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  originalModes = original;
  rawModes = raw;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  terminalFd = fd;
}

void clearTerminalToRestore() { terminalFd = -1; }

void publishGiveBack(int fd, std::string_view bytes) {
  int next = 1 - activeSlot.load(std::memory_order_relaxed);
  GiveBackSlot& slot = slots[next];
  slot.fd = fd;
  slot.length = bytes.size() < kGiveBackCapacity ? bytes.size() : kGiveBackCapacity;
  for (std::size_t i = 0; i < slot.length; ++i) slot.bytes[i] = bytes[i];
  activeSlot.store(next, std::memory_order_release);
}

namespace {

// A job stopped with Ctrl+Z loses the terminal to the shell at once, possibly
// before this process's own handler has run, and a job continued with `bg`
// has none: a terminal whose foreground is another job is not ours to take.
// Anything else (a pipe, a terminal that is nobody's controlling one) is.
bool ownsTerminal(int fd) {
  pid_t foreground = ::tcgetpgrp(fd);
  return foreground < 0 || foreground == ::getpgrp();
}

// With SIGTTOU blocked, a change of modes or a write that loses the race
// against the shell taking the terminal back goes through instead of
// stopping this process inside the handler, where nothing would continue it.
class TtouBlocked {
 public:
  TtouBlocked() {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &previous_);
  }
  ~TtouBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

// The terminal is given back even from the background: the shell that now
// has it must not print in the program's colours or with a hidden cursor.
void giveBackFromHandler() {
  TtouBlocked quiet;
  const GiveBackSlot& slot = slots[activeSlot.load(std::memory_order_acquire)];
  // Inside a handler there is nobody to tell about a failed write.
  [[maybe_unused]] ssize_t n = slot.length > 0 ? ::write(slot.fd, slot.bytes, slot.length) : 0;
  if (terminalFd >= 0) ::tcsetattr(terminalFd, TCSANOW, &originalModes);
}

bool takeTerminalFromHandler() {
  TtouBlocked quiet;
  int fd = terminalFd;
  if (fd >= 0) {
    if (!ownsTerminal(fd)) return false;
    ::tcsetattr(fd, TCSANOW, &rawModes);
  }
  const GiveBackSlot& slot = slots[activeSlot.load(std::memory_order_acquire)];
  return slot.length > 0 && ownsTerminal(slot.fd);
}
