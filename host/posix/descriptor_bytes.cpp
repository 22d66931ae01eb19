#include "host/posix/descriptor_bytes.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "host/posix/signals.h"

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
