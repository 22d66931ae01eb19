#include "host/windows/pipe_bytes.h"

#include <algorithm>
#include <cstring>

#include "host/windows/control_events.h"
#include "host/windows/standard_streams.h"

// The thread fills `bytes` and signals `filled`; the wait copies them out
// and signals `emptied`, upon which the thread reads again. A chunk of no
// bytes is the end of the input. Whichever side lets go last frees it.
//
// The thread reads through a handle of its own: the one it was given may
// be closed while a read goes on, and its number given to a handle of
// something else, which the thread would then read from.
//
// The thread ends only when the bytes are gone, and they wait for its end:
// a thread that is itself ending while the process ends can crash the
// process at its very end. A read that cannot be cancelled (under wine, a
// pipe of the POSIX system) is left to the end of the process instead; the
// thread, should that read ever end, then waits for good rather than ending.
struct PipeBytes::Chunks {
  enum : LONG { kIdle, kReading, kLeft };

  HANDLE input = nullptr;    // the thread's own
  HANDLE filled = nullptr;   // auto-reset
  HANDLE emptied = nullptr;  // auto-reset
  unsigned char bytes[256] = {};
  DWORD size = 0;
  // After a chunk of no bytes: the error that ended the reads; none for the
  // end of the input.
  DWORD error = NO_ERROR;
  volatile LONG stopping = 0;
  volatile LONG state = kIdle;
  volatile LONG holders = 2;

  ~Chunks() {
    if (input) ::CloseHandle(input);
    if (filled) ::CloseHandle(filled);
    if (emptied) ::CloseHandle(emptied);
  }
  void release() {
    if (::InterlockedDecrement(&holders) == 0) delete this;
  }
};

namespace {

[[noreturn]] void waitForGood() {
  for (;;) ::Sleep(INFINITE);
}

}  // namespace

DWORD WINAPI PipeBytes::readChunks(void* parameter) {
  auto* chunks = static_cast<Chunks*>(parameter);
  while (!chunks->stopping) {
    DWORD got = 0;
    ::InterlockedExchange(&chunks->state, Chunks::kReading);
    BOOL read = ::ReadFile(chunks->input, chunks->bytes, sizeof chunks->bytes, &got, nullptr);
    DWORD error = read ? NO_ERROR : ::GetLastError();
    if (::InterlockedCompareExchange(&chunks->state, Chunks::kIdle, Chunks::kReading) ==
        Chunks::kLeft)
      waitForGood();
    // The cancelled read of a thread that is told to stop.
    if (chunks->stopping) break;
    // A pipe ends with ERROR_BROKEN_PIPE, a file with a read of 0 bytes;
    // any other failure is no end of the input but a failure of it.
    if (!read) {
      got = 0;
      if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) chunks->error = error;
    }
    chunks->size = got;
    ::SetEvent(chunks->filled);
    // After the last chunk nothing is handed over: only the stop wakes it.
    do {
      ::WaitForSingleObject(chunks->emptied, INFINITE);
    } while (got == 0 && !chunks->stopping);
  }
  chunks->release();
  return 0;
}

PipeBytes::PipeBytes(HANDLE input, HANDLE wake) : chunks_(new Chunks), wake_(wake) {
  HANDLE self = ::GetCurrentProcess();
  // The reason is read at once: making the events sets it anew.
  if (!::DuplicateHandle(self, input, self, &chunks_->input, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    chunks_->input = nullptr;
    unreadable(::GetLastError());
    return;
  }
  chunks_->filled = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  chunks_->emptied = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (chunks_->filled && chunks_->emptied)
    thread_ = ::CreateThread(nullptr, 0, readChunks, chunks_, 0, nullptr);
  if (!thread_) unreadable(::GetLastError());
}

// Without the thread the input cannot be read at all.
void PipeBytes::unreadable(DWORD error) {
  chunks_->holders = 1;
  ended_ = true;
  failure_ = failureWords(error);
}

PipeBytes::~PipeBytes() {
  if (thread_) {
    stopReading();
    ::CloseHandle(thread_);
  }
  chunks_->release();
}

// The thread looks at `stopping` before each read and after each wait. A
// read that no cancel ends, try after try, is left to it: either it had
// begun, or it begins after the thread's last look, and it does not end
// until the input does.
void PipeBytes::stopReading() {
  constexpr int kTries = 100;
  constexpr int kTriesOnARead = 3;
  constexpr DWORD kWaitMs = 10;
  ::InterlockedExchange(&chunks_->stopping, 1);
  ::SetEvent(chunks_->emptied);
  int onARead = 0;
  for (int tries = 0; tries < kTries; ++tries) {
    bool cancelled = ::CancelSynchronousIo(thread_);
    onARead = !cancelled && chunks_->state == Chunks::kReading ? onARead + 1 : 0;
    if (onARead >= kTriesOnARead &&
        ::InterlockedCompareExchange(&chunks_->state, Chunks::kLeft, Chunks::kReading) ==
            Chunks::kReading)
      return;
    if (::WaitForSingleObject(thread_, kWaitMs) != WAIT_TIMEOUT) return;
  }
}

ByteSource::Wait PipeBytes::waitForBytes(std::uint8_t* into, int capacity, int& got,
                                         int timeoutMs) {
  got = 0;
  if (ended_) return *failure_ ? Wait::Failed : Wait::Ended;
  if (!holding_) {
    Wait wait = waitForChunk(timeoutMs);
    if (wait != Wait::Bytes) return wait;
  }
  return handOver(into, capacity, got);
}

bool PipeBytes::breakRequested() { return breakEventPending(); }

PipeBytes::Wait PipeBytes::waitForChunk(int timeoutMs) {
  HANDLE handles[2] = {chunks_->filled, wake_};
  DWORD count = wake_ ? 2 : 1;
  DWORD limit = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  DWORD woken = ::WaitForMultipleObjects(count, handles, FALSE, limit);
  if (woken == WAIT_TIMEOUT) return Wait::Timeout;
  // The wake-up: the break request, looked at next.
  if (woken == WAIT_OBJECT_0 + 1) return Wait::Woken;
  // Anything else is a wait that cannot go on.
  if (woken != WAIT_OBJECT_0) {
    ended_ = true;
    failure_ = failureWords(::GetLastError());
    return Wait::Failed;
  }
  if (chunks_->size == 0) {
    ended_ = true;
    if (chunks_->error != NO_ERROR) failure_ = failureWords(chunks_->error);
    return *failure_ ? Wait::Failed : Wait::Ended;
  }
  holding_ = true;
  handedOver_ = 0;
  return Wait::Bytes;
}

// Once the whole chunk is copied out, the thread may read the next into
// its buffer.
PipeBytes::Wait PipeBytes::handOver(std::uint8_t* into, int capacity, int& got) {
  DWORD count = std::min(chunks_->size - handedOver_, static_cast<DWORD>(std::max(capacity, 0)));
  std::memcpy(into, chunks_->bytes + handedOver_, count);
  handedOver_ += count;
  got = static_cast<int>(count);
  if (handedOver_ == chunks_->size) {
    holding_ = false;
    ::SetEvent(chunks_->emptied);
  }
  return Wait::Bytes;
}
