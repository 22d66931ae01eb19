#include "host/posix/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/posix/signals.h"
#include "tests/support/key_contract.h"

namespace {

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
    write = -1;
  }
};

// Keys through a pipe, as standard input is in a script; the break request
// is the interrupt signal, with the program's handlers in place.
class PipeKeys : public KeyContractSubject {
 public:
  PipeKeys() { installSignalHandlers(); }
  ~PipeKeys() override { removeSignalHandlers(); }
  KeyReader& keys() override { return keys_; }
  void write(const std::string& bytes) override { pipe_.put(bytes); }
  void endInput() override { pipe_.closeWrite(); }
  void requestBreak() override { ::kill(::getpid(), SIGINT); }

 private:
  Pipe pipe_;
  DescriptorBytes bytes_{pipe_.read, wakeDescriptor(), nullptr};
  KeyReader keys_{bytes_, ByteOrigin::Stream};
};

std::unique_ptr<KeyContractSubject> makePipeKeys() { return std::make_unique<PipeKeys>(); }

INSTANTIATE_TEST_SUITE_P(Posix, KeyContractTest, testing::Values(&makePipeKeys),
                         SubjectName{"Pipe"});

// The display that hears of every wake-up of the key wait.
struct CountingDisplay : LiveDisplay {
  int redraws = 0;
  void show(const ScreenImage&, bool) override {}
  void redraw() override { ++redraws; }
  bool showedWholeScreen() const override { return true; }
};

TEST(DescriptorBytesTest, AWakeUpIsTheDisplaysRedrawNotification) {
  Pipe input, wake;
  ::fcntl(wake.read, F_SETFL, O_NONBLOCK);
  CountingDisplay display;
  DescriptorBytes bytes(input.read, wake.read, &display);
  KeyReader keys(bytes, ByteOrigin::Stream);
  wake.put("x");
  input.put("7");
  EXPECT_EQ(keys.nextKey().code, '7');
  EXPECT_EQ(display.redraws, 1);
}

// Only a real end of the input is its end: a read that fails is a failure
// of the input, with the system's words.
TEST(DescriptorBytesTest, InputThatCannotBeReadIsNoEndOfInput) {
  int null = ::open("/dev/null", O_RDONLY);
  DescriptorBytes onNull(null, -1, nullptr);
  EXPECT_EQ(KeyReader(onNull, ByteOrigin::Stream).nextKey().kind, KeyEvent::Kind::EndOfInput);
  ::close(null);

  int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  DescriptorBytes onDirectory(directory, -1, nullptr);
  KeyReader keys(onDirectory, ByteOrigin::Stream);
  KeyEvent event = keys.nextKey();
  EXPECT_EQ(event.kind, KeyEvent::Kind::InputFailed);
  EXPECT_STREQ(event.failure, std::strerror(EISDIR));
  EXPECT_EQ(keys.nextKey().kind, KeyEvent::Kind::InputFailed) << "and stays failed";
  ::close(directory);

  int closed;
  {
    Pipe gone;
    closed = gone.read;
  }
  DescriptorBytes onClosed(closed, -1, nullptr);
  EXPECT_EQ(KeyReader(onClosed, ByteOrigin::Stream).nextKey().kind, KeyEvent::Kind::InputFailed);
}

}  // namespace
