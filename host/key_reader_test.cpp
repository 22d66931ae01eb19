#include "host/key_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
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

INSTANTIATE_TEST_SUITE_P(InMemory, KeyContractTest, testing::Values(&makeHandedKeys),
                         SubjectName{"HandedBytes"});

// Bytes that come at given times of a clock of the test's own: a wait
// whose limit passes before the next bytes are due times out, and the
// clock moves on by the limit; one that lasts until they are due takes
// them. The reader's timing is tested the same whatever the machine does
// meanwhile.
class TimedBytes : public ByteSource {
 public:
  struct Arrival {
    int afterMs;  // since the bytes before came, or the start
    std::string bytes;
  };
  explicit TimedBytes(std::vector<Arrival> arrivals) : arrivals_(std::move(arrivals)) {}
  const std::vector<int>& limitsAsked() const { return limits_; }

  Wait waitForBytes(std::uint8_t* into, int capacity, int& got, int timeoutMs) override {
    limits_.push_back(timeoutMs);
    got = 0;
    if (next_ == arrivals_.size()) return timeoutMs < 0 ? Wait::Ended : Wait::Timeout;
    Arrival& due = arrivals_[next_];
    if (timeoutMs >= 0 && due.afterMs >= timeoutMs) {
      due.afterMs -= timeoutMs;
      return Wait::Timeout;
    }
    got = static_cast<int>(
        std::min<std::size_t>(due.bytes.size(), static_cast<std::size_t>(capacity)));
    std::copy(due.bytes.begin(), due.bytes.begin() + got, into);
    ++next_;
    return Wait::Bytes;
  }
  bool breakRequested() override { return false; }
  const char* failure() const override { return "Input/output error"; }

 private:
  std::vector<Arrival> arrivals_;
  std::size_t next_ = 0;
  std::vector<int> limits_;
};

std::vector<KeyCode> keysUntilTheEnd(KeyReader& keys) {
  std::vector<KeyCode> got;
  for (KeyEvent event = keys.nextKey(); event.kind == KeyEvent::Kind::Key; event = keys.nextKey())
    got.push_back(event.code);
  return got;
}

// The one case on the real clock: a terminal's lone Esc waits the
// sequence's time, and no more than a wait with a limit takes.
TEST(KeyReaderTest, ATerminalsLoneEscapeIsEscOnceTheRestFailsToCome) {
  HandedBytes bytes;
  KeyReader keys(bytes, ByteOrigin::Terminal);
  bytes.hand("\x1b");
  auto start = std::chrono::steady_clock::now();
  KeyEvent event = keys.nextKey();
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(event.kind, KeyEvent::Kind::Key);
  EXPECT_EQ(event.code, kKeyEscape);
  EXPECT_GE(waited, std::chrono::milliseconds(kSequenceWaitMs - 5));
  // Only a wait without a limit would come near this, however busy the machine.
  EXPECT_LT(waited, std::chrono::seconds(20));
}

// A link that delays (ssh, a serial line) may part a sequence's bytes by
// tens of milliseconds: up to 100 ms between two of them they are one key.
TEST(KeyReaderTest, ATerminalsSequenceWithItsBytesApartIsOneKey) {
  struct Case {
    std::vector<TimedBytes::Arrival> arrivals;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {{{0, "\x1b"}, {80, "[D"}}, {kKeyLeftArrow}},
      {{{0, "\x1b["}, {80, "D"}}, {kKeyLeftArrow}},
      {{{0, "\x1b"}, {70, "["}, {70, "D"}}, {kKeyLeftArrow}},
      {{{0, "\x1b"}, {kSequenceWaitMs - 1, "[D"}}, {kKeyLeftArrow}},
      // From the sequence's time on, the bytes are keys of their own.
      {{{0, "\x1b"}, {kSequenceWaitMs, "[D"}}, {kKeyEscape, '[', 'D'}},
      // A sequence cut short is one key without a character.
      {{{0, "\x1b["}, {300, "D"}}, {kKeyOther, 'D'}},
  };
  for (const Case& c : cases) {
    TimedBytes bytes(c.arrivals);
    KeyReader keys(bytes, ByteOrigin::Terminal);
    EXPECT_EQ(keysUntilTheEnd(keys), c.keys)
        << c.arrivals.size() << " arrivals, the second after " << c.arrivals[1].afterMs << " ms";
  }
}

// The wait has a limit only while a sequence is incomplete, and from a
// terminal alone.
TEST(KeyReaderTest, OnlyAnIncompleteSequenceFromATerminalWaitsWithALimit) {
  struct Case {
    ByteOrigin origin;
    std::vector<int> limits;
  };
  const Case cases[] = {
      {ByteOrigin::Terminal, {-1, kSequenceWaitMs, -1, -1, -1}},
      {ByteOrigin::Stream, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    TimedBytes bytes({{0, "7\x1b"}, {500, "[D"}, {0, "8"}});
    KeyReader keys(bytes, c.origin);
    std::vector<KeyCode> expected = c.origin == ByteOrigin::Terminal
                                        ? std::vector<KeyCode>{'7', kKeyEscape, '[', 'D', '8'}
                                        : std::vector<KeyCode>{'7', kKeyLeftArrow, '8'};
    EXPECT_EQ(keysUntilTheEnd(keys), expected);
    EXPECT_EQ(bytes.limitsAsked(), c.limits) << (c.origin == ByteOrigin::Terminal);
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
