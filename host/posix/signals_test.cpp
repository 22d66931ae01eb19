#include "host/posix/signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "host/key_reader.h"
#include "host/posix/host_state.h"
#include "host/posix/standard_streams.h"
#include "host/posix/terminal.h"
#include "tests/support/posix_test_helpers.h"

namespace {

bool readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) == 1;
}

std::string readAll(int fd) {
  std::string got;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    got.append(buffer, static_cast<std::size_t>(n));
  return got;
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installSignalHandlers();
    ASSERT_GE(wakeDescriptor(), 0);
  }
  void TearDown() override { removeSignalHandlers(); }
};

TEST_F(SignalsTest, InterruptIsTheBreakRequestAndWakesTheWait) {
  EXPECT_FALSE(readable(wakeDescriptor(), 0));
  ::raise(SIGINT);
  EXPECT_TRUE(breakSignalled());
  EXPECT_TRUE(readable(wakeDescriptor(), 0));
}

TEST_F(SignalsTest, ResizeAndContinueAreToldOnce) {
  EXPECT_FALSE(takeResize());
  ::raise(SIGWINCH);
  EXPECT_TRUE(takeResize());
  EXPECT_FALSE(takeResize());
  // A continue matters only while a screen is shown: then it is drawn again.
  ::raise(SIGCONT);
  EXPECT_FALSE(takeContinue());
  int shown[2];
  ASSERT_EQ(::pipe(shown), 0);
  publishRestore(shown[1], "BACK");
  ::raise(SIGCONT);
  EXPECT_TRUE(takeContinue());
  EXPECT_FALSE(takeContinue());
  EXPECT_TRUE(readable(wakeDescriptor(), 0));
  publishRestore(-1, {});
  ::close(shown[0]);
  ::close(shown[1]);
}

TEST_F(SignalsTest, InterruptWakesAKeyWaitThatHasNoLimit) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);  // a keyboard on which no key ever comes
  DescriptorBytes bytes(fds[0], wakeDescriptor(), nullptr);
  KeyReader keyboard(bytes, ByteOrigin::Terminal);
  std::thread interrupter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(::getpid(), SIGINT);
  });
  auto start = std::chrono::steady_clock::now();
  KeyEvent event = keyboard.nextKey();
  auto waited = std::chrono::steady_clock::now() - start;
  interrupter.join();
  EXPECT_EQ(event.kind, KeyEvent::Kind::Break);
  // No key is ever coming, so the wait has no limit: only the interrupt
  // ends it. The bound keeps a wait it did not end from hanging the test,
  // and no load of the machine comes near it.
  EXPECT_LT(waited, std::chrono::seconds(20));
  ::close(fds[0]);
  ::close(fds[1]);
}

// A child process sets raw mode on a pseudo-terminal, names the bytes that
// restore the screen, and receives a signal; standard output is a pipe
// the test reads.
struct Child {
  pid_t pid = -1;
  int output = -1;
  int master = -1, slave = -1;
  termios original{};

  template <typename Body>
  void start(Body body) {
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::tcgetattr(slave, &original), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::setpgid(0, 0);  // a group of its own, which a stop really stops
      rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      installSignalHandlers();
      if (!takeKeyTerminal(slave)) ::_exit(90);
      publishRestore(STDOUT_FILENO, "RESTORE");
      ::_exit(body(slave));
    }
    ::close(fds[1]);
    output = fds[0];
  }
  termios modes() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
  ~Child() {
    for (int fd : {output, master, slave})
      if (fd >= 0) ::close(fd);
  }
};

// Whether `signal` has a handler of its own in this process already: the
// sanitizers' for the faults, which the program leaves in place.
bool handledBeforeTheProgram(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return (action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_DFL;
}

void keepFirstHandler(int) {}

TEST(SignalEndTest, AHandlerFoundAtStartIsKept) {
  struct sigaction own {
  }, before{}, during{};
  own.sa_handler = keepFirstHandler;
  ::sigaction(SIGUSR2, &own, &before);
  installSignalHandlers();
  ::sigaction(SIGUSR2, nullptr, &during);
  removeSignalHandlers();
  ::sigaction(SIGUSR2, &before, nullptr);
  EXPECT_EQ(during.sa_handler, keepFirstHandler);
}

// qemu-user, which runs the tests of a build for another machine, at times
// dies of SIGSEGV itself when a fault signal comes from kill(), before any
// handler of the program is reached: a child that ended so, without a
// word, is started once more. A handler that fails does so again.
bool failedBeforeAnyHandler(int status, int signal, const std::string& written) {
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV && signal != SIGSEGV && written.empty();
}

// Every signal whose default ends the process, sent by another process.
TEST(SignalEndTest, TerminalIsRestoredThenTheSignalEndsTheProcess) {
  for (int signal :
       {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
        SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGRTMIN, SIGRTMIN + 1}) {
    if (handledBeforeTheProgram(signal)) continue;  // a sanitizer's own report
    for (int start = 1; start <= 2; ++start) {
      Child child;
      child.start([signal](int) {
        ::kill(::getpid(), signal);
        return 91;  // not reached
      });
      int status = 0;
      ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
      std::string written = readAll(child.output);
      if (start == 1 && failedBeforeAnyHandler(status, signal, written)) continue;
      EXPECT_TRUE(WIFSIGNALED(status)) << signal;
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(written, "RESTORE") << signal;
      EXPECT_TRUE(sameModes(child.modes(), child.original)) << signal;
      break;
    }
  }
}

// A fault of the program's own, and one on a stack that has overflowed:
// the handler runs on a stack of its own, and the fault then takes its course.
volatile int* nowhere = nullptr;
volatile bool deepEnough = false;
int deeper(int depth) {
  if (deepEnough) return depth;
  volatile char room[4096];
  room[0] = static_cast<char>(depth);
  return deeper(depth + 1) + room[0];
}

TEST(SignalEndTest, AFaultGivesTheTerminalBackAndEndsTheProcessByItsSignal) {
  // Under a sanitizer the fault is its to report.
  if (handledBeforeTheProgram(SIGSEGV)) return;
  for (bool overflow : {false, true}) {
    Child child;
    child.start([overflow](int) {
      if (overflow) return deeper(0);
      return *nowhere;
    });
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << overflow;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << overflow;
    EXPECT_EQ(readAll(child.output), "RESTORE") << overflow;
    EXPECT_TRUE(sameModes(child.modes(), child.original)) << overflow;
  }
}

// With no descriptor to spare there is no wake-up pipe, but every handler is
// there: the interrupt key still ends a key wait, and a signal that ends
// the process still restores the terminal.
TEST(SignalEndTest, HandlersNeedNoFreeDescriptor) {
  Child child;
  child.start([](int) {
    removeSignalHandlers();
    int keys[2];
    if (::pipe(keys) != 0) return 92;
    rlimit none{static_cast<rlim_t>(keys[1] + 1), static_cast<rlim_t>(keys[1] + 1)};
    ::setrlimit(RLIMIT_NOFILE, &none);
    while (::dup(keys[0]) >= 0) {
    }  // every number below the limit taken
    installSignalHandlers();
    if (wakeDescriptor() != -1) return 93;
    DescriptorBytes bytes(keys[0], wakeDescriptor(), nullptr);
    KeyReader keyboard(bytes, ByteOrigin::Terminal);
    std::thread interrupter([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ::kill(::getpid(), SIGINT);
    });
    KeyEvent event = keyboard.nextKey();
    interrupter.join();
    if (event.kind != KeyEvent::Kind::Break) return 94;
    ::raise(SIGTERM);
    return 95;  // not reached
  });
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(readAll(child.output), "RESTORE");
  EXPECT_TRUE(sameModes(child.modes(), child.original));
}

TEST(SignalEndTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  Child child;
  child.start([](int slave) {
    ::raise(SIGTSTP);  // returns once continued
    termios now{};
    ::tcgetattr(slave, &now);
    bool rawAgain = sameModes(now, posixHostState.keys.run);
    bool told = takeContinue();
    return rawAgain && told ? 0 : 1;
  });
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, WUNTRACED), child.pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  EXPECT_TRUE(sameModes(child.modes(), child.original));
  ASSERT_TRUE(readable(child.output, 1000));
  char buffer[64];
  ssize_t n = ::read(child.output, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "RESTORE");

  ::kill(child.pid, SIGCONT);
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
