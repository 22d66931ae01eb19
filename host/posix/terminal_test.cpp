#include "host/posix/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/posix/host_state.h"
#include "tests/support/posix_test_helpers.h"

namespace {

// A pseudo-terminal: the test types on `master`, the program reads `slave`.
class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::tcgetattr(slave, &original), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the program can read within a second.
  std::string readable() {
    std::string got;
    pollfd p{slave, POLLIN, 0};
    while (::poll(&p, 1, got.empty() ? 1000 : 50) == 1) {
      char buffer[64];
      ssize_t n = ::read(slave, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  termios current() {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }

  int master = -1;
  int slave = -1;
  termios original{};
};

TEST_F(PtyTest, RawModeTakesKeysAsTheyComeAndKeepsTheSignalKeys) {
  ASSERT_TRUE(takeKeyTerminal(slave));
  termios t = current();
  EXPECT_FALSE(t.c_lflag & ECHO);
  EXPECT_FALSE(t.c_lflag & ICANON);
  EXPECT_FALSE(t.c_lflag & IEXTEN);
  EXPECT_TRUE(t.c_lflag & ISIG);
  EXPECT_FALSE(t.c_iflag & ICRNL);
  EXPECT_FALSE(t.c_iflag & IXON);
  EXPECT_FALSE(t.c_iflag & ISTRIP);
  EXPECT_EQ(t.c_cc[VMIN], 1);
  EXPECT_EQ(t.c_cc[VTIME], 0);
  EXPECT_EQ(t.c_oflag, original.c_oflag);
  EXPECT_EQ(t.c_cflag, original.c_cflag);

  // The interrupt key is no byte (and drops what was typed before it); Enter
  // stays CR; a Cyrillic letter keeps its eight bits; nothing is echoed.
  type("\x03");
  type("7\r\xd0\x96");
  EXPECT_EQ(readable(), "7\r\xd0\x96");
  pollfd echo{master, POLLIN, 0};
  EXPECT_EQ(::poll(&echo, 1, 50), 0);
  releaseTerminals();
}

TEST_F(PtyTest, KeysTypedAheadSurviveEnteringRawMode) {
  type("0\r");  // a whole line typed before raw mode
  // In canonical mode the slave turns readable once the terminal has taken
  // the line in under its original settings.
  pollfd line{slave, POLLIN, 0};
  ASSERT_EQ(::poll(&line, 1, 2000), 1);
  ASSERT_TRUE(takeKeyTerminal(slave));
  // The Enter typed under the original settings arrives as LF.
  std::string got = readable();
  EXPECT_EQ(got, "0\n") << ::testing::PrintToString(got);
  releaseTerminals();
}

TEST_F(PtyTest, LeavingRestoresTheOriginalSettingsExactly) {
  ASSERT_TRUE(takeKeyTerminal(slave));
  EXPECT_TRUE(keyTerminalTaken());
  EXPECT_TRUE(sameModes(posixHostState.keys.found, original));
  releaseTerminals();
  EXPECT_FALSE(keyTerminalTaken());
  EXPECT_TRUE(sameModes(current(), original));
  releaseTerminals();  // a second time changes nothing
  EXPECT_TRUE(sameModes(current(), original));
}

// A terminal that only shows the screen, the keys coming through a pipe:
// what is typed there is not echoed into the screen, and the terminal is as
// it was once the run ends.
TEST_F(PtyTest, AShowingTerminalEchoesNothingUntilRestored) {
  ASSERT_TRUE(takeDisplayTerminal(slave));
  EXPECT_FALSE(keyTerminalTaken());
  termios t = current();
  EXPECT_FALSE(t.c_lflag & (ECHO | ECHONL));
  EXPECT_EQ(t.c_lflag & (ICANON | ISIG), original.c_lflag & (ICANON | ISIG));
  type("zz\n");
  pollfd echo{master, POLLIN, 0};
  EXPECT_EQ(::poll(&echo, 1, 50), 0);
  releaseTerminals();
  EXPECT_TRUE(sameModes(current(), original));
  // What was typed waits, unflushed, for whoever reads the terminal next.
  EXPECT_EQ(readable(), "zz\n");
}

// With the signal keys off, Ctrl+C alone becomes one, the interrupt, once
// the program handles it: a table open or read that waits then ends by it
// too. The quit and suspend keys stay keys, as in the key wait.
TEST(RawModeTest, CtrlCIsTheInterruptWhateverTheSignalKeys) {
  termios on{};
  on.c_lflag = ISIG | ICANON | ECHO;
  on.c_cc[VINTR] = 0x03;
  on.c_cc[VQUIT] = 0x1c;
  on.c_cc[VSUSP] = 0x1a;
  termios off = on;
  off.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  struct Case {
    const char* what;
    termios found;
    bool handled;
    bool isig, noflush;
    cc_t quit, suspend;
  };
  const Case cases[] = {
      {"signal keys on", on, true, true, false, 0x1c, 0x1a},
      {"signal keys off", off, true, true, true, _POSIX_VDISABLE, _POSIX_VDISABLE},
      // An ignored interrupt would make Ctrl+C do nothing: it stays a byte.
      {"off, the interrupt ignored", off, false, false, false, 0x1c, 0x1a},
  };
  for (const Case& c : cases) {
    termios raw = rawModeOf(c.found, c.handled);
    EXPECT_EQ((raw.c_lflag & ISIG) != 0, c.isig) << c.what;
    EXPECT_EQ((raw.c_lflag & NOFLSH) != 0, c.noflush) << c.what;
    EXPECT_EQ(raw.c_cc[VINTR], 0x03) << c.what;
    EXPECT_EQ(raw.c_cc[VQUIT], c.quit) << c.what;
    EXPECT_EQ(raw.c_cc[VSUSP], c.suspend) << c.what;
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON)) << c.what;
  }
}

TEST_F(PtyTest, RawModeNeedsATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(takeKeyTerminal(fds[0]));
  EXPECT_FALSE(keyTerminalTaken());
  EXPECT_FALSE(takeDisplayTerminal(fds[0]));
  EXPECT_FALSE(isTerminal(fds[0]));
  EXPECT_TRUE(isTerminal(slave));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(PtyTest, SizeIsTheTerminalsOrTwentyFiveByEighty) {
  winsize size{};
  size.ws_row = 30;
  size.ws_col = 100;
  ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(terminalSize(slave), (TerminalSize{30, 100}));
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_EQ(terminalSize(fds[1]), (TerminalSize{25, 80}));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(PtyTest, DiscardingDropsKeysTypedAhead) {
  ASSERT_TRUE(takeKeyTerminal(slave));
  type("12\r");
  ASSERT_TRUE(waitUntilQueued(slave, 3));
  discardTypedAhead(slave);
  type("3");
  EXPECT_EQ(readable(), "3");
  releaseTerminals();
}

}  // namespace
