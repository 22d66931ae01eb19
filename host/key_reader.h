#pragma once
// The keys of a keyboard that sends bytes (a terminal in raw mode, a pipe,
// a file), the same on every platform: the platform only waits for the
// bytes; the decoding, the break and the end of input are decided here.

#include <cstdint>

#include "host/key_decoder.h"
#include "seam/keys.h"

// How long each further byte of an escape sequence may take to arrive from
// a terminal: it sends a sequence in one piece, but a link that delays (ssh,
// a serial line) may part its bytes by tens of milliseconds, and a person
// who presses Esc and then "[" is slower still. A lone Esc is taken once
// this has passed. Input that is no terminal (a pipe, a file) has no timing
// of its own: there the bytes alone decide, and a lone ESC at the end of
// the input is Esc.
constexpr int kSequenceWaitMs = 100;

// What a platform gives the shared key wait.
class ByteSource {
 public:
  enum class Wait {
    Bytes,    // `got` bytes came
    Timeout,  // none came within the time asked
    Woken,    // the wait was woken (a signal, an event): look again
    Ended,    // the input has ended
    Failed,   // the input cannot be read (or waited for): failure() says why
  };

  virtual ~ByteSource() = default;
  // Blocks, using no processor time, for at most `timeoutMs` (-1: no
  // limit) until bytes come into `into` or the wait is woken.
  virtual Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) = 0;
  virtual bool breakRequested() = 0;
  // After Failed: the system's words for it.
  virtual const char* failure() const = 0;
};

// Where the bytes come from: a terminal sends a sequence in one piece, so
// one that stops short for kSequenceWaitMs is complete as it stands, and
// its interrupt character (03h, Ctrl+C) reaches the program as a byte only
// when it is no signal key of the terminal (the host makes it one where it
// can, so that it also ends a wait for a table): then it is the break
// request.
// A pipe or a file has no timing and no keys of its own.
enum class ByteOrigin { Terminal, Stream };

class KeyReader {
 public:
  KeyReader(ByteSource& source, ByteOrigin origin) : source_(source), origin_(origin) {}

  // A key; Break once the break request is set, which wins over the keys
  // waiting; EndOfInput when the input has ended and every key before it
  // has been taken; InputFailed likewise when it cannot be read.
  KeyEvent nextKey();
  // The interrupt character came from the terminal.
  bool interrupted() const { return interrupted_; }

 private:
  ByteSource& source_;
  ByteOrigin origin_;
  bool interrupted_ = false;
  bool failed_ = false;
  KeyDecoder decoder_;
  std::uint8_t bytes_[256] = {};
  int next_ = 0;
  int end_ = 0;
  bool ended_ = false;
};
