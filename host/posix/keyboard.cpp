#include "host/posix/keyboard.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "runtime/program_end.h"

KeyEvent Keyboard::nextKey() {
  for (;;) {
    // The break request wins over keys already waiting: they are discarded.
    if (breakRequest) return {KeyEvent::Kind::Break};
    if (decoder_.hasKey()) return {KeyEvent::Kind::Key, decoder_.takeKey()};
    if (next_ < end_) {
      decoder_.feed(bytes_[next_++]);
      continue;
    }
    if (ended_) {
      // A sequence cut off by the end of input is complete as it stands.
      decoder_.timeout();
      if (decoder_.hasKey()) continue;
      return {KeyEvent::Kind::EndOfInput};
    }
    wait(decoder_.waiting() && timedSequences_ ? kSequenceWaitMs : -1);
  }
}

void Keyboard::wait(int timeoutMs) {
  pollfd fds[2] = {{input_, POLLIN, 0}, {wake_, POLLIN, 0}};
  int ready = ::poll(fds, wake_ >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0) {
    // Interrupted by a signal: its handler has set the break request, or
    // left work for the listener (and a byte on the wake-up pipe, if any).
    if (errno != EINTR && errno != EAGAIN) ended_ = true;
    if (wake_ < 0 && listener_) listener_->woken();
    return;
  }
  if (ready == 0) return decoder_.timeout();
  if (wake_ >= 0 && fds[1].revents != 0) {
    drainWake();
    if (listener_) listener_->woken();
  }
  if (fds[0].revents != 0) readInput();
}

void Keyboard::readInput() {
  ssize_t n = ::read(input_, bytes_, sizeof bytes_);
  if (n > 0) {
    next_ = 0;
    end_ = static_cast<int>(n);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The end of the input, or a terminal that has gone away.
  ended_ = true;
}

// One read: poll has said it will not block, and whatever it leaves wakes
// the next poll at once.
void Keyboard::drainWake() {
  std::uint8_t drained[64];
  [[maybe_unused]] ssize_t n = ::read(wake_, drained, sizeof drained);
}
