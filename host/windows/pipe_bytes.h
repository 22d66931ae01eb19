#pragma once
// The keyboard's bytes when standard input is no console (a pipe, a file),
// for the shared key reader; they have no timing of their own.
//
// A read of a pipe can neither be waited for together with the wake-up of
// the control handler nor be broken off everywhere, so a thread of its own
// reads the input, one chunk at a time, and hands each chunk over; the wait
// blocks on the chunk and the wake-up at once, using no processor time.

#include <windows.h>

#include "host/key_reader.h"

class PipeBytes : public ByteSource {
 public:
  // `wake` may be null: nothing but input ends the wait then.
  PipeBytes(HANDLE input, HANDLE wake);
  // Ends the reading thread, a read under way cancelled, and waits for it:
  // a thread of the program that is itself ending while the process ends
  // can crash the process at its very end. A read that cannot be cancelled
  // ends with the process.
  ~PipeBytes() override;
  PipeBytes(const PipeBytes&) = delete;
  PipeBytes& operator=(const PipeBytes&) = delete;

  // The bytes of the chunk the thread has read, as many as `into` takes;
  // the rest of a chunk comes with the next calls, without a wait.
  Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) override;
  // The break request of the control events.
  bool breakRequested() override;
  const char* failure() const override { return failure_; }

 private:
  struct Chunks;  // shared with the reading thread
  static DWORD WINAPI readChunks(void* parameter);
  void unreadable(DWORD error);
  void stopReading();

  Wait waitForChunk(int timeoutMs);
  Wait handOver(std::uint8_t* into, int capacity, int& got);

  Chunks* chunks_;
  HANDLE thread_ = nullptr;
  HANDLE wake_;
  bool holding_ = false;  // a chunk has come and is not yet all handed over
  DWORD handedOver_ = 0;  // ... of which this many bytes are
  bool ended_ = false;
  const char* failure_ = "";
};
