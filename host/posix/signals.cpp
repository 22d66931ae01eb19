#include "host/posix/signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "host/posix/give_back.h"
#include "runtime/program_end.h"

namespace {

constexpr int kHandled[] = {SIGINT, SIGWINCH, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kHandledCount = sizeof kHandled / sizeof kHandled[0];

struct sigaction previousActions[kHandledCount];
bool installed = false;

int wakeRead = -1;
int wakeWrite = -1;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;

// A full pipe already wakes the wait; the byte may then be dropped.
void wake() {
  if (wakeWrite < 0) return;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeWrite, &byte, 1);
}

void enterRawAgain() {
  if (!takeTerminalFromHandler()) return;
  continued = 1;
  wake();
}

void setDefaultAndRaise(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
}

void install(int signal, void (*handler)(int));

void onInterrupt(int) {
  int saved = errno;
  breakRequest = 1;
  wake();
  errno = saved;
}

void onResize(int) {
  int saved = errno;
  resized = 1;
  wake();
  errno = saved;
}

void onContinue(int) {
  int saved = errno;
  enterRawAgain();
  errno = saved;
}

void onEnd(int signal) {
  giveBackFromHandler();
  setDefaultAndRaise(signal);
}

// The stop happens inside raise(); the process goes on from there when it
// is continued. The handler's own SIGCONT may not come: a process group
// without a shell to continue it is never stopped at all.
void onSuspend(int) {
  int saved = errno;
  giveBackFromHandler();
  setDefaultAndRaise(SIGTSTP);
  install(SIGTSTP, onSuspend);
  enterRawAgain();
  errno = saved;
}

bool ignoredAtStart(int signal) {
  for (int i = 0; i < kHandledCount; ++i)
    if (kHandled[i] == signal) return previousActions[i].sa_handler == SIG_IGN;
  return false;
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // No other handled signal interrupts a handler.
  sigemptyset(&action.sa_mask);
  for (int other : kHandled) sigaddset(&action.sa_mask, other);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

// Set up before any handler is installed and before anything could start a
// child, so plain pipe and fcntl serve where pipe2 is missing.
bool makeWakePipe() {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  for (int fd : fds) {
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0 || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return false;
    }
  }
  wakeRead = fds[0];
  wakeWrite = fds[1];
  return true;
}

}  // namespace

bool installSignalHandlers() {
  if (installed) return true;
  if (!makeWakePipe()) return false;
  resized = 0;
  continued = 0;
  for (int i = 0; i < kHandledCount; ++i) ::sigaction(kHandled[i], nullptr, &previousActions[i]);
  // A signal ignored by whoever started the program (the interrupt and quit
  // keys of a job started in the background) stays ignored.
  if (!ignoredAtStart(SIGINT)) install(SIGINT, onInterrupt);
  if (!ignoredAtStart(SIGTSTP)) install(SIGTSTP, onSuspend);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT})
    if (!ignoredAtStart(signal)) install(signal, onEnd);
  install(SIGWINCH, onResize);
  install(SIGCONT, onContinue);
  install(SIGPIPE, SIG_IGN);
  installed = true;
  return true;
}

void removeSignalHandlers() {
  if (!installed) return;
  for (int i = 0; i < kHandledCount; ++i) ::sigaction(kHandled[i], &previousActions[i], nullptr);
  ::close(wakeRead);
  ::close(wakeWrite);
  wakeRead = wakeWrite = -1;
  installed = false;
}

int wakeDescriptor() { return wakeRead; }

bool takeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool takeContinue() {
  if (!continued) return false;
  continued = 0;
  return true;
}
