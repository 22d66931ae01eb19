#pragma once
// The keyboard on a file descriptor: a terminal in raw mode, or whatever
// standard input is (a pipe, a file). Waits in poll, using no processor
// time, on the input and on the wake-up pipe that signal handlers write to.

#include <cstdint>

#include "console/key_source.h"
#include "host/key_decoder.h"

// How long the rest of an escape sequence may take to arrive from a
// terminal: it sends a sequence in one piece, a person presses the next key
// much later. Input that is no terminal (a pipe, a file) has no timing of
// its own: there the bytes alone decide, and a lone ESC at the end of the
// input is Esc.
constexpr int kSequenceWaitMs = 40;

// Work that a signal leaves for the main flow while it waits for a key.
class WakeListener {
 public:
  virtual ~WakeListener() = default;
  virtual void woken() = 0;
};

class Keyboard : public KeySource {
 public:
  // `wakeFd` may be -1 (only an interruption wakes the wait); so may
  // `listener` be null. With `timedSequences` an escape sequence that stops
  // short for kSequenceWaitMs is complete as it stands.
  Keyboard(int inputFd, int wakeFd, WakeListener* listener = nullptr, bool timedSequences = true)
      : input_(inputFd), wake_(wakeFd), listener_(listener), timedSequences_(timedSequences) {}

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
  bool timedSequences_;
  KeyDecoder decoder_;
  std::uint8_t bytes_[256] = {};
  int next_ = 0;
  int end_ = 0;
  bool ended_ = false;
};
