#include "host/windows/pipe_keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/host_test_helpers.h"
#include "tests/support/windows_test_helpers.h"

namespace {

using Kind = KeyEvent::Kind;

class PipeKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    breakRequest = 0;
    ASSERT_TRUE(pipe.made());
    wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(wake, nullptr);
  }
  void TearDown() override {
    breakRequest = 0;
    ::CloseHandle(wake);
  }

  TestPipe pipe;
  HANDLE wake = nullptr;
};

TEST_F(PipeKeyboardTest, BytesAreDecodedUntilTheEndOfInput) {
  ASSERT_TRUE(pipe.put("12\x1b[D3\x7f\r\n\x1b" "4"));
  pipe.closeWrite();
  PipeKeyboard keyboard(pipe.read, wake);
  Kind end = Kind::Key;
  EXPECT_EQ(keysUntilEnd(keyboard, end),
            (std::vector<KeyCode>{'1', '2', kKeyLeftArrow, '3', kKeyBackspace, kKeyEnter,
                                  kKeyEscape, '4'}));
  EXPECT_EQ(end, Kind::EndOfInput);
  EXPECT_EQ(keyboard.nextKey().kind, Kind::EndOfInput) << "the end stays the end";
}

TEST_F(PipeKeyboardTest, EveryKeyOfALongInputArrivesInOrder) {
  std::string typed;
  for (int i = 0; i < 3000; ++i) typed += static_cast<char>('0' + i % 10);
  std::thread writer([&] {
    pipe.put(typed);
    pipe.closeWrite();
  });
  PipeKeyboard keyboard(pipe.read, wake);
  Kind end = Kind::Key;
  std::vector<KeyCode> keys = keysUntilEnd(keyboard, end);
  writer.join();
  ASSERT_EQ(keys.size(), typed.size());
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(keys[i], typed[i]) << i;
}

TEST_F(PipeKeyboardTest, ASequenceSplitBetweenWritesIsStillOneKey) {
  ASSERT_TRUE(pipe.put("12\x1b"));
  PipeKeyboard keyboard(pipe.read, wake);
  EXPECT_EQ(keyboard.nextKey().code, '1');
  EXPECT_EQ(keyboard.nextKey().code, '2');
  std::thread writer([&] {
    ::Sleep(100);  // far longer than a terminal takes between the bytes of a sequence
    pipe.put("[D\x1b");
    pipe.closeWrite();
  });
  Kind end = Kind::Key;
  std::vector<KeyCode> keys = keysUntilEnd(keyboard, end);
  writer.join();
  EXPECT_EQ(keys, (std::vector<KeyCode>{kKeyLeftArrow, kKeyEscape}))
      << "a lone ESC at the end of the input is Esc";
  EXPECT_EQ(end, Kind::EndOfInput);
}

TEST_F(PipeKeyboardTest, TheBreakRequestEndsAWaitOnAnOpenPipe) {
  PipeKeyboard keyboard(pipe.read, wake);
  KeyEvent event = nextKeyInterrupted(
      keyboard,
      [&] {
        breakRequest = 1;
        ::SetEvent(wake);
      },
      [&] { pipe.closeWrite(); });
  EXPECT_EQ(event.kind, Kind::Break);
}

TEST_F(PipeKeyboardTest, TheBreakRequestWinsOverKeysWaiting) {
  ASSERT_TRUE(pipe.put("123"));
  PipeKeyboard keyboard(pipe.read, wake);
  EXPECT_EQ(keyboard.nextKey().code, '1');
  breakRequest = 1;
  EXPECT_EQ(keyboard.nextKey().kind, Kind::Break);
}

TEST_F(PipeKeyboardTest, AnInputThatCannotBeReadEndsAtOnce) {
  PipeKeyboard keyboard(INVALID_HANDLE_VALUE, wake);
  EXPECT_EQ(keyboard.nextKey().kind, Kind::EndOfInput);
}

}  // namespace
