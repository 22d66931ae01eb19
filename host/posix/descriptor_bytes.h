#pragma once
// The keyboard's bytes on a file descriptor: a terminal in raw mode, or
// whatever standard input is (a pipe, a file). Waits in poll, using no
// processor time, on the input and on the wake-up pipe that the signal
// handlers write to.

#include "host/key_reader.h"
#include "host/terminal_host.h"

class DescriptorBytes : public ByteSource {
 public:
  // `wakeFd` may be -1 (only an interruption wakes the wait); `display`
  // may be null, else it hears of every wake-up (a resize, a continue).
  DescriptorBytes(int inputFd, int wakeFd, LiveDisplay* display)
      : input_(inputFd), wake_(wakeFd), display_(display) {}

  Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) override;
  bool breakRequested() override;
  const char* failure() const override { return failure_; }

 private:
  void drainWake();
  void woken();
  Wait failed(int error);

  int input_;
  int wake_;
  LiveDisplay* display_;
  const char* failure_ = "";
};
