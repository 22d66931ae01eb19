#include "host/windows/pipe_keyboard.h"

#include "runtime/program_end.h"

// The thread fills `bytes` and signals `filled`; the key wait takes them
// all and signals `emptied`, upon which the thread reads again. A chunk of
// no bytes is the end of the input. Whichever side lets go last frees it.
struct PipeKeyboard::Chunks {
  HANDLE input = nullptr;
  HANDLE filled = nullptr;   // auto-reset
  HANDLE emptied = nullptr;  // auto-reset
  unsigned char bytes[256] = {};
  DWORD size = 0;
  volatile LONG stopping = 0;
  volatile LONG holders = 2;

  ~Chunks() {
    if (filled) ::CloseHandle(filled);
    if (emptied) ::CloseHandle(emptied);
  }
  void release() {
    if (::InterlockedDecrement(&holders) == 0) delete this;
  }
};

DWORD WINAPI PipeKeyboard::readChunks(void* parameter) {
  auto* chunks = static_cast<Chunks*>(parameter);
  for (;;) {
    DWORD got = 0;
    // A pipe ends with ERROR_BROKEN_PIPE, a file with a read of 0 bytes;
    // any failure ends the input the same way.
    if (!::ReadFile(chunks->input, chunks->bytes, sizeof chunks->bytes, &got, nullptr)) got = 0;
    chunks->size = got;
    ::SetEvent(chunks->filled);
    if (got == 0) break;
    ::WaitForSingleObject(chunks->emptied, INFINITE);
    if (chunks->stopping) break;
  }
  chunks->release();
  return 0;
}

PipeKeyboard::PipeKeyboard(HANDLE input, HANDLE wake) : chunks_(new Chunks), wake_(wake) {
  chunks_->input = input;
  chunks_->filled = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  chunks_->emptied = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE thread = nullptr;
  if (chunks_->filled && chunks_->emptied)
    thread = ::CreateThread(nullptr, 0, readChunks, chunks_, 0, nullptr);
  if (thread) {
    ::CloseHandle(thread);
    return;
  }
  // Without the thread the input cannot be read at all.
  chunks_->holders = 1;
  ended_ = true;
}

PipeKeyboard::~PipeKeyboard() {
  chunks_->stopping = 1;
  if (chunks_->emptied) ::SetEvent(chunks_->emptied);
  chunks_->release();
}

KeyEvent PipeKeyboard::nextKey() {
  for (;;) {
    // The break request wins over keys already waiting: they are discarded.
    if (breakRequest) return {KeyEvent::Kind::Break};
    if (decoder_.hasKey()) return {KeyEvent::Kind::Key, decoder_.takeKey()};
    if (next_ < size_) {
      decoder_.feed(chunks_->bytes[next_++]);
      if (next_ == size_) ::SetEvent(chunks_->emptied);
      continue;
    }
    if (ended_) {
      // A sequence cut off by the end of input is complete as it stands.
      decoder_.timeout();
      if (decoder_.hasKey()) continue;
      return {KeyEvent::Kind::EndOfInput};
    }
    wait();
  }
}

// Input that is no console has no timing of its own: the bytes alone
// decide, so a sequence split between two chunks is still one key, and a
// lone ESC at the end of the input is Esc.
void PipeKeyboard::wait() {
  HANDLE handles[2] = {chunks_->filled, wake_};
  DWORD count = wake_ ? 2 : 1;
  DWORD woken = ::WaitForMultipleObjects(count, handles, FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0) return takeChunk();
  // The wake-up: the break request, looked at next. Anything else is a
  // wait that cannot go on.
  if (woken != WAIT_OBJECT_0 + 1) ended_ = true;
}

void PipeKeyboard::takeChunk() {
  next_ = 0;
  size_ = chunks_->size;
  if (size_ == 0) ended_ = true;
}
