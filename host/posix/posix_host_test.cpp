#include "host/posix/posix_host.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/support/echo_keys.h"
#include "tests/support/posix_test_helpers.h"

namespace {

// The run of a small program in a child process whose standard input and
// output are `input` and `output`: it shows every key it gets, then ends.
void runChild(int input, int output, bool finish) {
  ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  PosixHost host;
  echoKeysOnScreen(host, finish);
}

// Everything the child writes until it ends.
std::string collect(int fd, pid_t child, int& status) {
  std::string got;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) == 1) {
      char buffer[4096];
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        got.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
    }
    if (::waitpid(child, &status, WNOHANG) == child) return got;
  }
}

TEST(PosixHostTest, OutputThatIsNoTerminalGetsTheFinalScreenAsText) {
  int keys[2], text[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::pipe(text), 0);
  ASSERT_EQ(::write(keys[1], "4x\x1b[D", 6), 6);
  ::close(keys[1]);  // the end of input ends the run
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(text[0]);
    runChild(keys[0], text[1], true);
    ::_exit(0);
  }
  ::close(text[1]);
  int status = 0;
  std::string dump = collect(text[0], child, status);
  ::close(text[0]);
  ::close(keys[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string expected = "Hi Ж\n4x\n" + std::string(23, '\n');
  EXPECT_EQ(dump, expected);
}

TEST(PosixHostTest, TerminalIsDrawnLiveThenRestoredBelowTheOutput) {
  for (bool finish : {true, false}) {
    int master, slave;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios original{};
    ASSERT_EQ(::tcgetattr(slave, &original), 0);
    // Typed ahead, before the program set anything up.
    ASSERT_EQ(::write(master, "5\r", 2), 2);
    ASSERT_TRUE(waitUntilQueued(slave, 2));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(master);
      runChild(slave, slave, finish);
      ::_exit(0);
    }
    int status = 0;
    std::string shown = collect(master, child, status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The erase in the page's colours, then only what differs from it; the
    // key typed at the visible cursor is the character alone.
    EXPECT_NE(shown.find("\x1b[0;92;40m\x1b[2J\x1b[1;1HHi \xd0\x96"), std::string::npos) << finish;
    EXPECT_NE(shown.find("\x1b[2;1H\x1b[?25h5"), std::string::npos) << finish;
    // The cursor ends on column 1 of row 3, below the typed 5, visible.
    const std::string restore = "\x1b[0m\x1b[3;1H\x1b[?25h";
    ASSERT_GE(shown.size(), restore.size());
    EXPECT_EQ(shown.substr(shown.size() - restore.size()), restore) << finish;
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(sameModes(after, original));
    ::close(master);
    ::close(slave);
  }
}

}  // namespace
