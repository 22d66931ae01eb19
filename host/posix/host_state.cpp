#include "host/posix/host_state.h"

#include <unistd.h>
#include <csignal>

#include "host/posix/terminal.h"

// The one object of the host at namespace scope.
PosixHostState posixHostState;

namespace {

const RestoreSlot& activeSlot() {
  return posixHostState.slots[posixHostState.activeSlot.load(std::memory_order_acquire)];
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

void publishRestore(int fd, std::string_view bytes) {
  int next = 1 - posixHostState.activeSlot.load(std::memory_order_relaxed);
  RestoreSlot& slot = posixHostState.slots[next];
  slot.fd = fd;
  slot.length = bytes.size() < kRestoreCapacity ? bytes.size() : kRestoreCapacity;
  for (std::size_t i = 0; i < slot.length; ++i) slot.bytes[i] = bytes[i];
  posixHostState.activeSlot.store(next, std::memory_order_release);
}

// The terminal is restored even from the background: the shell that now
// has it must not print in the program's colours or with a hidden cursor.
void restoreFromHandler() {
  TtouBlocked quiet;
  const RestoreSlot& slot = activeSlot();
  // Inside a handler there is nobody to tell about a failed write.
  [[maybe_unused]] ssize_t n = slot.length > 0 ? ::write(slot.fd, slot.bytes, slot.length) : 0;
  restoreFoundModes();
}

bool takeTerminalFromHandler() {
  TtouBlocked quiet;
  if (!restoreRunModes()) return false;
  const RestoreSlot& slot = activeSlot();
  return slot.length > 0 && inForeground(slot.fd);
}
