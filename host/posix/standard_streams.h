#pragma once
// The standard streams as descriptors: the keyboard's bytes on standard
// input, plain text out, and the streams found closed at the start.

#include <string_view>

#include "host/key_reader.h"
#include "host/terminal_host.h"
#include "seam/terminal.h"

// Plain text out, and the streams found closed at the start.
// All of `text` to `fd`, or the system's words for why not.
StreamWrite writeStream(int fd, std::string_view text);

// Standard input, output and error found closed are opened on the null
// device, before anything else can take their numbers: a closed input then
// reads as the end of input. Tells whether standard output was one of them.
bool openClosedStandardStreams();

// The keyboard's bytes on a file descriptor: a terminal in raw mode, or
// whatever standard input is (a pipe, a file). Waits in poll, using no
// processor time, on the input and on the wake-up pipe that the signal
// handlers write to.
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
