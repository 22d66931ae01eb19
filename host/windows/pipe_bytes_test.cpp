#include "host/windows/pipe_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/windows/control_events.h"
#include "tests/support/key_contract.h"
#include "tests/support/windows_test_helpers.h"

namespace {

using Kind = KeyEvent::Kind;

// The control handler installed for the wake-up, and no break request
// before or after.
class ControlHandlerInstalled {
 public:
  ControlHandlerInstalled() {
    clearBreakEvent();
    installControlHandler();
  }
  ~ControlHandlerInstalled() {
    removeControlHandler();
    clearBreakEvent();
  }
  ControlHandlerInstalled(const ControlHandlerInstalled&) = delete;
  ControlHandlerInstalled& operator=(const ControlHandlerInstalled&) = delete;
};

// The keys of an anonymous pipe, as standard input gives them when it is
// no console; the break request is the control handler's, called as the
// console calls it.
class PipeKeys : public KeyContractSubject {
 public:
  PipeKeys() : bytes_(pipe_.read, wakeEvent()), keys_(bytes_, ByteOrigin::Stream) {}

  KeyReader& keys() override { return keys_; }
  void write(const std::string& bytes) override { EXPECT_TRUE(pipe_.put(bytes)); }
  void endInput() override { pipe_.closeWrite(); }
  void requestBreak() override { onControlEvent(CTRL_BREAK_EVENT); }

 private:
  ControlHandlerInstalled handler_;
  TestPipe pipe_;
  PipeBytes bytes_;
  KeyReader keys_;
};

std::unique_ptr<KeyContractSubject> makeWindowsPipeKeys() { return std::make_unique<PipeKeys>(); }

INSTANTIATE_TEST_SUITE_P(Windows, KeyContractTest, testing::Values(&makeWindowsPipeKeys),
                         SubjectName{"Pipe"});

class PipeBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pipe.made());
    ASSERT_NE(wakeEvent(), nullptr);
  }

  ControlHandlerInstalled handler;
  TestPipe pipe;
};

TEST_F(PipeBytesTest, EveryKeyOfALongInputArrivesInOrder) {
  std::string typed;
  for (int i = 0; i < 3000; ++i) typed += static_cast<char>('0' + i % 10);
  std::thread writer([&] {
    pipe.put(typed);
    pipe.closeWrite();
  });
  PipeBytes bytes(pipe.read, wakeEvent());
  KeyReader keys(bytes, ByteOrigin::Stream);
  std::vector<KeyCode> got;
  for (KeyEvent event = keys.nextKey(); event.kind == Kind::Key; event = keys.nextKey())
    got.push_back(event.code);
  writer.join();
  ASSERT_EQ(got.size(), typed.size());
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], typed[i]) << i;
}

TEST_F(PipeBytesTest, AChunkLargerThanTheBufferComesInPartsWithoutAWait) {
  ASSERT_TRUE(pipe.put("0123456789"));
  PipeBytes bytes(pipe.read, wakeEvent());
  std::uint8_t into[4] = {};
  std::string got;
  int count = 0;
  while (got.size() < 10) {
    // After the first part nothing may wait: the writer is still open.
    ASSERT_EQ(bytes.waitForBytes(into, 4, count, got.empty() ? 5000 : 0), ByteSource::Wait::Bytes)
        << got;
    ASSERT_LE(count, 4);
    got.append(reinterpret_cast<const char*>(into), static_cast<std::size_t>(count));
  }
  EXPECT_EQ(got, "0123456789");
  EXPECT_EQ(bytes.waitForBytes(into, 4, count, 100), ByteSource::Wait::Timeout);
  pipe.closeWrite();
  EXPECT_EQ(bytes.waitForBytes(into, 4, count, 5000), ByteSource::Wait::Ended);
  EXPECT_EQ(bytes.waitForBytes(into, 4, count, 5000), ByteSource::Wait::Ended) << "for good";
}

TEST_F(PipeBytesTest, TheWakeUpEndsAWaitForBytes) {
  PipeBytes bytes(pipe.read, wakeEvent());
  std::thread control([] {
    ::Sleep(50);
    onControlEvent(CTRL_C_EVENT);
  });
  std::uint8_t into[16] = {};
  int count = -1;
  EXPECT_EQ(bytes.waitForBytes(into, 16, count, 5000), ByteSource::Wait::Woken);
  control.join();
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(bytes.breakRequested());
}

// Only a real end of the input is its end: an input that cannot be read
// fails, with the C library's words. A handle that names nothing cannot be
// taken for the reading thread, so no thread starts, and the input has
// failed before any wait, with the words of that reason.
TEST_F(PipeBytesTest, AnInputThatIsNoHandleFailsBeforeAnyWait) {
  PipeBytes bytes(nullptr, wakeEvent());
  std::uint8_t into[16] = {};
  int count = -1;
  EXPECT_EQ(bytes.waitForBytes(into, 16, count, 0), ByteSource::Wait::Failed);
  EXPECT_EQ(count, 0);
  KeyReader keys(bytes, ByteOrigin::Stream);
  KeyEvent event = keys.nextKey();
  EXPECT_EQ(event.kind, Kind::InputFailed);
  // Copied first: the C library gives every text in one buffer.
  const std::string words = event.failure;
  EXPECT_EQ(words, std::strerror(EBADF));
}

// Once the bytes are gone, nothing of them reads the input any more, in
// whatever state the reading thread was: the pipe has no reader left.
TEST_F(PipeBytesTest, NothingReadsTheInputOnceTheBytesAreGone) {
  struct Case {
    const char* state;
    std::string written;
    int taken;  // bytes taken out before the end
  } cases[] = {
      {"reading, nothing come", "", 0},
      {"reading, all handed over", "12", 2},
      {"holding a chunk", "0123456789", 4},
  };
  for (const Case& c : cases) {
    TestPipe input;
    ASSERT_TRUE(input.made());
    {
      PipeBytes bytes(input.read, wakeEvent());
      ASSERT_TRUE(c.written.empty() || input.put(c.written));
      std::uint8_t into[16] = {};
      for (int taken = 0, count = 0; taken < c.taken; taken += count) {
        ASSERT_EQ(bytes.waitForBytes(into, c.taken - taken, count, 5000), ByteSource::Wait::Bytes)
            << c.state;
      }
    }
    input.closeRead();
    EXPECT_FALSE(input.put("x")) << c.state;
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NO_DATA)) << c.state;
  }
}

// The handle of something that is no file (the process itself) is taken
// for the thread, whose first read fails.
TEST_F(PipeBytesTest, AnInputThatCannotBeReadFailsAtItsFirstRead) {
  PipeBytes bytes(::GetCurrentProcess(), wakeEvent());
  KeyReader keys(bytes, ByteOrigin::Stream);
  KeyEvent event = keys.nextKey();
  EXPECT_EQ(event.kind, Kind::InputFailed);
  EXPECT_STRNE(event.failure, "");
}

}  // namespace
