#include "host/posix/give_back.h"

#include <unistd.h>
#include <csignal>

#include "host/posix/host_state.h"
#include "host/posix/terminal.h"

namespace {

const GiveBackSlot& activeSlot() {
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

void publishGiveBack(int fd, std::string_view bytes) {
  int next = 1 - posixHostState.activeSlot.load(std::memory_order_relaxed);
  GiveBackSlot& slot = posixHostState.slots[next];
  slot.fd = fd;
  slot.length = bytes.size() < kGiveBackCapacity ? bytes.size() : kGiveBackCapacity;
  for (std::size_t i = 0; i < slot.length; ++i) slot.bytes[i] = bytes[i];
  posixHostState.activeSlot.store(next, std::memory_order_release);
}

// The terminal is given back even from the background: the shell that now
// has it must not print in the program's colours or with a hidden cursor.
void giveBackFromHandler() {
  TtouBlocked quiet;
  const GiveBackSlot& slot = activeSlot();
  // Inside a handler there is nobody to tell about a failed write.
  [[maybe_unused]] ssize_t n = slot.length > 0 ? ::write(slot.fd, slot.bytes, slot.length) : 0;
  restoreFoundModes();
}

bool takeTerminalFromHandler() {
  TtouBlocked quiet;
  if (!restoreRunModes()) return false;
  const GiveBackSlot& slot = activeSlot();
  return slot.length > 0 && inForeground(slot.fd);
}
