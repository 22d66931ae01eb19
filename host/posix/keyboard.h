#pragma once
// The keyboard on a file descriptor: a terminal in raw mode, or whatever
// standard input is (a pipe, a file). Waits in poll, using no processor
// time, on the input and on the wake-up pipe that signal handlers write to.

#include <cstdint>

#include "console/key_source.h"
#include "host/key_decoder.h"

// How long the rest of an escape sequence may take to arrive: a terminal
// sends a sequence in one piece, a person presses the next key much later.
constexpr int kSequenceWaitMs = 40;

// Work that a signal leaves for the main flow while it waits for a key.
class WakeListener {
 public:
  virtual ~WakeListener() = default;
  virtual void woken() = 0;
};

class Keyboard : public KeySource {
 public:
  // `wakeFd` may be -1 (nothing wakes the wait); so may `listener` be null.
  Keyboard(int inputFd, int wakeFd, WakeListener* listener = nullptr)
      : input_(inputFd), wake_(wakeFd), listener_(listener) {}

  // A key; Break once the break request is set; EndOfInput when the input
  // has ended (or failed) and every key before it has been taken.
  KeyEvent nextKey() override;

 private:
  void wait(int timeoutMs);
  void readInput();
  void drainWake();

  int input_;
  int wake_;
  WakeListener* listener_;
  KeyDecoder decoder_;
  std::uint8_t bytes_[256] = {};
  int next_ = 0;
  int end_ = 0;
  bool ended_ = false;
};
