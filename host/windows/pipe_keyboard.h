#pragma once
// The keyboard when standard input is no console (a pipe, a file): its
// bytes are the keys, decoded as on every platform, with no timing of
// their own.
//
// A read of a pipe can neither be waited for together with the wake-up of
// the control handler nor be broken off everywhere, so a thread of its own
// reads the input, one chunk at a time, and hands each chunk over; the key
// wait blocks on the chunk and the wake-up at once, using no processor time.

#include <windows.h>

#include "platform/keys.h"
#include "host/key_decoder.h"

class PipeKeyboard : public KeySource {
 public:
  // `wake` may be null: nothing but input ends the wait then.
  PipeKeyboard(HANDLE input, HANDLE wake);
  // A read still under way ends with the process.
  ~PipeKeyboard();
  PipeKeyboard(const PipeKeyboard&) = delete;
  PipeKeyboard& operator=(const PipeKeyboard&) = delete;

  // A key; Break once the break request is set; EndOfInput when the input
  // has ended (or failed) and every key before it has been taken.
  KeyEvent nextKey() override;

 private:
  struct Chunks;  // shared with the reading thread
  static DWORD WINAPI readChunks(void* chunks);

  void wait();
  void takeChunk();

  Chunks* chunks_;
  HANDLE wake_;
  KeyDecoder decoder_;
  DWORD next_ = 0;
  DWORD size_ = 0;
  bool ended_ = false;
};
