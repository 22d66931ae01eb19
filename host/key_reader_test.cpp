#include "host/key_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/key_contract.h"

namespace {

// Bytes that the test hands over, from any thread, as a pipe would; the
// wait blocks until some come, the input ends, the break request is made
// or the time asked for is up.
class HandedBytes : public ByteSource {
 public:
  void hand(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    chunks_.push_back(bytes);
    changed_.notify_all();
  }
  void end() {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  // The input fails once the bytes handed over are taken.
  void fail() {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    failed_ = true;
    changed_.notify_all();
  }
  void requestBreak() {
    std::lock_guard<std::mutex> lock(mutex_);
    break_ = true;
    changed_.notify_all();
  }
  // The next waits come back woken, with nothing.
  void wakeOnce() {
    std::lock_guard<std::mutex> lock(mutex_);
    wakes_ = true;
    changed_.notify_all();
  }
  int waits() const { return waits_; }

  Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waits_;
    got = 0;
    auto ready = [&] { return !chunks_.empty() || ended_ || break_ || wakes_; };
    if (timeoutMs < 0) {
      changed_.wait(lock, ready);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
      return Wait::Timeout;
    }
    if (wakes_ || (break_ && chunks_.empty())) {
      wakes_ = false;
      return Wait::Woken;
    }
    if (chunks_.empty()) return failed_ ? Wait::Failed : Wait::Ended;
    std::string& chunk = chunks_.front();
    got = static_cast<int>(std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(capacity)));
    std::copy(chunk.begin(), chunk.begin() + got, into);
    chunk.erase(0, static_cast<std::size_t>(got));
    if (chunk.empty()) chunks_.pop_front();
    return got > 0 ? Wait::Bytes : Wait::Woken;
  }
  bool breakRequested() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return break_;
  }
  const char* failure() const override { return "Input/output error"; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> chunks_;
  bool ended_ = false;
  bool failed_ = false;
  bool break_ = false;
  bool wakes_ = false;
  int waits_ = 0;
};

class HandedKeys : public KeyContractSubject {
 public:
  KeyReader& keys() override { return keys_; }
  void write(const std::string& bytes) override { bytes_.hand(bytes); }
  void endInput() override { bytes_.end(); }
  void requestBreak() override { bytes_.requestBreak(); }

 private:
  HandedBytes bytes_;
  KeyReader keys_{bytes_, ByteOrigin::Stream};
};

std::unique_ptr<KeyContractSubject> makeHandedKeys() { return std::make_unique<HandedKeys>(); }

INSTANTIATE_TEST_SUITE_P(InMemory, KeyContractTest, testing::Values(&makeHandedKeys));

TEST(KeyReaderTest, ATerminalsLoneEscapeIsEscOnceTheRestFailsToCome) {
  HandedBytes bytes;
  KeyReader keys(bytes, ByteOrigin::Terminal);
  bytes.hand("\x1b");
  auto start = std::chrono::steady_clock::now();
  KeyEvent event = keys.nextKey();
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(event.kind, KeyEvent::Kind::Key);
  EXPECT_EQ(event.code, kKeyEscape);
  EXPECT_GE(waited, std::chrono::milliseconds(95));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

// A link that delays (ssh, a serial line) may part a sequence's bytes by
// tens of milliseconds: up to 100 ms between two of them they are one key.
TEST(KeyReaderTest, ATerminalsSequenceWithItsBytesApartIsOneKey) {
  struct Case {
    std::vector<std::string> pieces;
    int gapMs;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {{"\x1b", "[D"}, 80, {kKeyLeftArrow}},
      {{"\x1b[", "D"}, 80, {kKeyLeftArrow}},
      {{"\x1b", "[", "D"}, 70, {kKeyLeftArrow}},
      // Well past the wait, the bytes are keys of their own.
      {{"\x1b", "[D"}, 300, {kKeyEscape, '[', 'D'}},
  };
  for (const Case& c : cases) {
    HandedBytes bytes;
    KeyReader keys(bytes, ByteOrigin::Terminal);
    std::thread typist([&] {
      for (const std::string& piece : c.pieces) {
        bytes.hand(piece);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
      }
      bytes.end();
    });
    std::vector<KeyCode> got;
    for (KeyEvent event = keys.nextKey(); event.kind == KeyEvent::Kind::Key; event = keys.nextKey())
      got.push_back(event.code);
    typist.join();
    EXPECT_EQ(got, c.keys) << c.gapMs << " ms apart";
  }
}

TEST(KeyReaderTest, AWakeUpLosesNoKey) {
  HandedBytes bytes;
  KeyReader keys(bytes, ByteOrigin::Stream);
  bytes.wakeOnce();
  bytes.hand("7");
  EXPECT_EQ(keys.nextKey().code, '7');
  EXPECT_EQ(bytes.waits(), 2);
}

TEST(KeyReaderTest, TheKeysBeforeAFailureComeFirstThenTheFailureWithItsWords) {
  HandedBytes bytes;
  KeyReader keys(bytes, ByteOrigin::Stream);
  bytes.hand("4\x1b");
  bytes.fail();
  EXPECT_EQ(keys.nextKey().code, '4');
  EXPECT_EQ(keys.nextKey().code, kKeyEscape);
  KeyEvent event = keys.nextKey();
  EXPECT_EQ(event.kind, KeyEvent::Kind::InputFailed);
  EXPECT_STREQ(event.failure, "Input/output error");
}

// With the terminal's signal keys off, Ctrl+C arrives as its byte: from a
// terminal that is the break request, and the keys after it are gone; from
// a pipe it is a key like any other without a meaning (the editor ignores
// it).
TEST(KeyReaderTest, TheInterruptCharacterOfATerminalIsTheBreak) {
  HandedBytes fromTerminal;
  KeyReader terminal(fromTerminal, ByteOrigin::Terminal);
  fromTerminal.hand(
      "1\x03"
      "2\r");
  EXPECT_EQ(terminal.nextKey().code, '1');
  EXPECT_EQ(terminal.nextKey().kind, KeyEvent::Kind::Break);
  EXPECT_TRUE(terminal.interrupted());
  EXPECT_EQ(terminal.nextKey().kind, KeyEvent::Kind::Break);

  HandedBytes fromPipe;
  KeyReader pipe(fromPipe, ByteOrigin::Stream);
  fromPipe.hand(
      "1\x03"
      "2");
  fromPipe.end();
  EXPECT_EQ(pipe.nextKey().code, '1');
  EXPECT_EQ(pipe.nextKey().code, kKeyOther);
  EXPECT_EQ(pipe.nextKey().code, '2');
  EXPECT_FALSE(pipe.interrupted());
}

}  // namespace
