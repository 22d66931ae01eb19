#pragma once
// What the keys of every keyboard that sends bytes do (a pipe, a file, a
// terminal), as one suite of cases that runs on each platform's source of
// bytes under the shared key reader. Bytes that come through a pipe have
// no timing of their own: the bytes alone decide.
//
//   INSTANTIATE_TEST_SUITE_P(Posix, KeyContractTest, testing::Values(&makePipeKeys),
//                            SubjectName{"Pipe"});
//
// Include this header in one source file of a test binary only.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/key_reader.h"
#include "tests/support/subject_name.h"

// Keys read from bytes that the test writes.
class KeyContractSubject {
 public:
  virtual ~KeyContractSubject() = default;
  virtual KeyReader& keys() = 0;
  virtual void write(const std::string& bytes) = 0;
  // No byte will come after those written.
  virtual void endInput() = 0;
  virtual void requestBreak() = 0;
};

using KeyContractMaker = std::unique_ptr<KeyContractSubject> (*)();

class KeyContractTest : public testing::TestWithParam<KeyContractMaker> {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { subject_.reset(); }
  KeyContractSubject& subject() { return *subject_; }
  // A new subject, once the one before it is gone.
  void fresh() {
    subject_.reset();
    subject_ = GetParam()();
  }

  // The keys up to the first event that is not a key, which `end` receives.
  std::vector<KeyCode> keysUntilEnd(KeyEvent::Kind& end) {
    std::vector<KeyCode> got;
    for (;;) {
      KeyEvent event = subject().keys().nextKey();
      if (event.kind != KeyEvent::Kind::Key) {
        end = event.kind;
        return got;
      }
      got.push_back(event.code);
    }
  }

 private:
  std::unique_ptr<KeyContractSubject> subject_;
};

TEST_P(KeyContractTest, BytesAreKeysUntilTheInputEnds) {
  struct Case {
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"0\n1\r\n\x1b[D\x7f"
       "2",
       {'0', kKeyEnter, '1', kKeyEnter, kKeyLeftArrow, kKeyBackspace, '2'}},
      // A sequence cut off by the end of the input is complete as it stands.
      {"5\x1b", {'5', kKeyEscape}},
      {"", {}},
  };
  for (const Case& c : cases) {
    fresh();
    subject().write(c.bytes);
    subject().endInput();
    KeyEvent::Kind end = KeyEvent::Kind::Key;
    EXPECT_EQ(keysUntilEnd(end), c.keys) << testing::PrintToString(c.bytes);
    EXPECT_EQ(end, KeyEvent::Kind::EndOfInput);
    EXPECT_EQ(subject().keys().nextKey().kind, KeyEvent::Kind::EndOfInput) << "and stays ended";
  }
}

TEST_P(KeyContractTest, ASequenceSplitInTimeIsStillOneKey) {
  for (const std::string first : {"\x1b", "\x1b["}) {
    fresh();
    subject().write("1" + first);
    EXPECT_EQ(subject().keys().nextKey().code, '1');
    std::thread late([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(4 * kSequenceWaitMs));
      subject().write(first.size() == 2 ? "D" : "[D");
      subject().endInput();
    });
    KeyEvent::Kind end = KeyEvent::Kind::Key;
    EXPECT_EQ(keysUntilEnd(end), std::vector<KeyCode>{kKeyLeftArrow})
        << testing::PrintToString(first);
    late.join();
    EXPECT_EQ(end, KeyEvent::Kind::EndOfInput);
  }
}

TEST_P(KeyContractTest, TheBreakRequestWinsOverTheKeysWaiting) {
  subject().write("12\n");
  EXPECT_EQ(subject().keys().nextKey().code, '1');
  subject().requestBreak();
  EXPECT_EQ(subject().keys().nextKey().kind, KeyEvent::Kind::Break);
}

TEST_P(KeyContractTest, TheBreakRequestEndsAWaitForKeys) {
  subject().write("3");
  EXPECT_EQ(subject().keys().nextKey().code, '3');
  std::thread control([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    subject().requestBreak();
  });
  auto start = std::chrono::steady_clock::now();
  KeyEvent event = subject().keys().nextKey();
  control.join();
  EXPECT_EQ(event.kind, KeyEvent::Kind::Break);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
