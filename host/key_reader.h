#pragma once
// The keys of a keyboard that sends bytes (a terminal in raw mode, a pipe,
// a file), the same on every platform: the platform only waits for the
// bytes; the decoding, the break and the end of input are decided here.

#include <cstdint>

#include "host/key_decoder.h"
#include "platform/keys.h"

// How long the rest of an escape sequence may take to arrive from a
// terminal: it sends a sequence in one piece, a person presses the next key
// much later. Input that is no terminal (a pipe, a file) has no timing of
// its own: there the bytes alone decide, and a lone ESC at the end of the
// input is Esc.
constexpr int kSequenceWaitMs = 40;

// What a platform gives the shared key wait.
class ByteSource {
 public:
  enum class Wait {
    Bytes,    // `got` bytes came
    Timeout,  // none came within the time asked
    Woken,    // the wait was woken (a signal, an event): look again
    Ended,    // the input has ended, or can no longer be read
  };

  virtual ~ByteSource() = default;
  // Blocks, using no processor time, for at most `timeoutMs` (-1: no
  // limit) until bytes come into `into` or the wait is woken.
  virtual Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) = 0;
  virtual bool breakRequested() = 0;
};

class KeyReader {
 public:
  // With `timedSequences` an escape sequence that stops short for
  // kSequenceWaitMs is complete as it stands.
  KeyReader(ByteSource& source, bool timedSequences) : source_(source), timed_(timedSequences) {}

  // A key; Break once the break request is set, which wins over the keys
  // waiting; EndOfInput when the input has ended and every key before it
  // has been taken.
  KeyEvent nextKey();

 private:
  ByteSource& source_;
  bool timed_;
  KeyDecoder decoder_;
  std::uint8_t bytes_[256] = {};
  int next_ = 0;
  int end_ = 0;
  bool ended_ = false;
};
