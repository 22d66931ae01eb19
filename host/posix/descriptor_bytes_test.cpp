/*
 * Runs the keyboard on real pipes and descriptors, and checks the keys it decodes, when a lone Esc
 * is decided, and what ends or interrupts the wait. A test writes its bytes first and then reads
 * keys; closing the write end is what lets the reader see the end of input. The break request is
 * shared by the whole process, so the fixture clears it around every test.
 */
#include "host/posix/keyboard.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/host_test_helpers.h"

namespace {

using Kind = KeyEvent::Kind;

// Owns both ends and closes them when it goes out of scope, so a keyboard reading from it must not
// be used after that.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    closeWrite();
    if (read >= 0) ::close(read);
  }
  void put(const std::string& bytes) {
    EXPECT_EQ(::write(write, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    // Marks the end as closed, so that the destructor does not close the same number again.
    write = -1;
  }
};

struct CountingListener : WakeListener {
  int wakes = 0;
  void woken() override { ++wakes; }
};

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { breakRequest = 0; }
  void TearDown() override { breakRequest = 0; }
};

TEST_F(KeyboardTest, PipedBytesAreKeysAndTheirEndEndsTheInput) {
  Pipe input;
  // The literal is split because "\x7f2" would be read as one hex escape. "\r\n" gives one Enter,
  // not two.
  input.put("0\n1\r\n\x1b[D\x7f" "2");
  input.closeWrite();
  Keyboard keyboard(input.read, -1);
  Kind end;
  EXPECT_EQ(keysUntilEnd(keyboard, end),
            (std::vector<KeyCode>{'0', kKeyEnter, '1', kKeyEnter, kKeyLeftArrow, kKeyBackspace, '2'}));
  EXPECT_EQ(end, Kind::EndOfInput);
  EXPECT_EQ(keyboard.nextKey().kind, Kind::EndOfInput);  // and stays ended
}

TEST_F(KeyboardTest, EscapeCutOffByTheEndOfInputIsEsc) {
  Pipe input;
  input.put("5\x1b");
  input.closeWrite();
  Keyboard keyboard(input.read, -1);
  Kind end;
  EXPECT_EQ(keysUntilEnd(keyboard, end), (std::vector<KeyCode>{'5', kKeyEscape}));
  EXPECT_EQ(end, Kind::EndOfInput);
}

TEST_F(KeyboardTest, LoneEscapeIsEscOnceTheRestFailsToCome) {
  Pipe input;
  // The write end stays open, so no end of input can settle the Esc: only the passing of the time
  // can.
  input.put("\x1b");
  Keyboard keyboard(input.read, -1);
  auto start = std::chrono::steady_clock::now();
  KeyEvent event = keyboard.nextKey();
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(event.kind, Kind::Key);
  EXPECT_EQ(event.code, kKeyEscape);
  EXPECT_GE(waited, std::chrono::milliseconds(kSequenceWaitMs - 5));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

// Bytes from a pipe or a file have no timing of their own: a sequence whose
// pieces come apart in time is still one key.
TEST_F(KeyboardTest, UntimedInputWaitsForTheRestOfASequence) {
  for (const char* first : {"\x1b", "\x1b["}) {
    Pipe input;
    input.put(std::string("1") + first);
    Keyboard keyboard(input.read, -1, nullptr, false);
    EXPECT_EQ(keyboard.nextKey().code, '1');
    std::thread late([&] {
      // Four times the sequence's wait, so a reader that applied the limit here would already have
      // returned Esc.
      std::this_thread::sleep_for(std::chrono::milliseconds(4 * kSequenceWaitMs));
      // For "\x1b" alone first[1] is the terminating null, so "[D" is still to come; for "\x1b["
      // only "D" is.
      input.put(first[1] == '[' ? "D" : "[D");
      input.closeWrite();
    });
    Kind end;
    EXPECT_EQ(keysUntilEnd(keyboard, end), std::vector<KeyCode>{kKeyLeftArrow}) << first;
    // The thread uses the pipe and `first` by reference, so it must finish before they go out of
    // scope.
    late.join();
    EXPECT_EQ(end, Kind::EndOfInput);
  }
}

TEST_F(KeyboardTest, BreakRequestWinsOverKeysWaiting) {
  Pipe input;
  input.put("12\n");
  Keyboard keyboard(input.read, -1);
  EXPECT_EQ(keyboard.nextKey().code, '1');
  breakRequest = 1;
  EXPECT_EQ(keyboard.nextKey().kind, Kind::Break);
}

TEST_F(KeyboardTest, WakeUpRunsTheListenerAndTheWaitGoesOn) {
  Pipe input, wake;
  ::fcntl(wake.read, F_SETFL, O_NONBLOCK);
  CountingListener listener;
  Keyboard keyboard(input.read, wake.read, &listener);
  // Both bytes are in place before the wait starts, so the key must come through although the
  // wake-up is pending too.
  wake.put("x");
  input.put("7");
  KeyEvent event = keyboard.nextKey();
  EXPECT_EQ(event.code, '7');
  EXPECT_EQ(listener.wakes, 1);
}

TEST_F(KeyboardTest, InputThatCannotBeReadIsAnEnd) {
  int closed;
  {
    // The pipe closes its ends at the end of this block, which leaves `closed` a number with no
    // open descriptor behind it.
    Pipe gone;
    closed = gone.read;
  }
  Keyboard onClosed(closed, -1);
  EXPECT_EQ(onClosed.nextKey().kind, Kind::EndOfInput);

  // Opens without error, but the first read already reports the end.
  int null = ::open("/dev/null", O_RDONLY);
  Keyboard onNull(null, -1);
  EXPECT_EQ(onNull.nextKey().kind, Kind::EndOfInput);
  ::close(null);
}

}  // namespace
