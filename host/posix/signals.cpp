#include "host/posix/signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "host/posix/host_state.h"

namespace {

// The signals with a handler of their own; every other signal whose
// default ends the process gets onEnd.
constexpr int kOwnHandler[] = {SIGINT, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE};

// Signals whose default action ends the process (with or without a core),
// as POSIX lists them, and those that some systems add.
constexpr int kEnding[] = {
    SIGHUP,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// The faults of the program itself, which come again from the same
// instruction when the handler returns. Their handler runs on a stack of
// its own, since a stack that has overflowed has no room for it.
constexpr int kFaults[] = {SIGILL, SIGBUS, SIGFPE, SIGSEGV};

constexpr int kSignalCount = NSIG;

SignalState& state() { return posixHostState.signals; }

template <std::size_t N>
bool isOneOf(int signal, const int (&list)[N]) {
  for (int s : list)
    if (s == signal) return true;
  return false;
}

// A full pipe already wakes the wait; the byte may then be dropped.
void wake() {
  if (state().wakeWrite < 0) return;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(state().wakeWrite, &byte, 1);
}

void enterRawAgain() {
  if (!takeTerminalFromHandler()) return;
  state().continued = 1;
  wake();
}

void restorePrevious(int signal) {
  ::sigaction(signal, &state().previous[signal], nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void install(int signal, void (*handler)(int));

void onInterrupt(int) {
  int saved = errno;
  state().interrupted = 1;
  wake();
  errno = saved;
}

void onResize(int) {
  int saved = errno;
  state().resized = 1;
  wake();
  errno = saved;
}

void onContinue(int) {
  int saved = errno;
  enterRawAgain();
  errno = saved;
}

// A fault of the program's own (a code above 0) comes again when the
// handler returns, and then takes its former course; a signal sent by a
// process is sent again.
void onEnd(int signal, siginfo_t* info, void*) {
  restoreFromHandler();
  restorePrevious(signal);
  if (isOneOf(signal, kFaults) && info != nullptr && info->si_code > 0) return;
  ::raise(signal);
}

// The stop happens inside raise(); the process goes on from there when it
// is continued. The handler's own SIGCONT may not come: a process group
// without a shell to continue it is never stopped at all.
void onSuspend(int) {
  int saved = errno;
  restoreFromHandler();
  restorePrevious(SIGTSTP);
  ::raise(SIGTSTP);
  install(SIGTSTP, onSuspend);
  enterRawAgain();
  errno = saved;
}

sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kOwnHandler) sigaddset(&set, signal);
  return set;
}

// A break must not restart a table open or read that waits (a FIFO without
// a writer, a terminal): it interrupts it, and the run ends. Every other
// handler lets the call go on.
void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // No other handled signal interrupts a handler.
  action.sa_mask = handledSet();
  action.sa_flags = signal == SIGINT ? 0 : SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

void installEnd(int signal) {
  struct sigaction action {};
  action.sa_sigaction = onEnd;
  action.sa_mask = handledSet();
  action.sa_flags = SA_SIGINFO | (isOneOf(signal, kFaults) ? SA_ONSTACK : 0);
  ::sigaction(signal, &action, nullptr);
}

bool ignoredAtStart(int signal) { return state().previous[signal].sa_handler == SIG_IGN; }
bool handledAtStart(int signal) {
  const struct sigaction& action = state().previous[signal];
  return (action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_DFL;
}

void installFaultStack() {
  stack_t stack{};
  stack.ss_sp = state().faultStack;
  stack.ss_size = SignalState::kFaultStackSize;
  ::sigaltstack(&stack, nullptr);
}

// Plain pipe and fcntl serve where pipe2 is missing: the program starts no
// child, so the descriptors cannot leak between the two calls.
void makeWakePipe() {
  int fds[2];
  if (::pipe(fds) != 0) return;
  for (int fd : fds) {
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0 ||
        ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return;
    }
  }
  state().wakeRead = fds[0];
  state().wakeWrite = fds[1];
}

void forEachHandled(void (*action)(int)) {
  for (int signal = 1; signal < kSignalCount; ++signal)
    if (state().handled[signal]) action(signal);
}

// The flags start clear: a break, a resize or a continue of an earlier run
// (or test) is not this one's.
void clearFlags() {
  state().interrupted = 0;
  state().resized = 0;
  state().continued = 0;
}

}  // namespace

void installSignalHandlers() {
  SignalState& s = state();
  clearFlags();
  if (s.installed) return;
  installFaultStack();
  for (int signal = 1; signal < kSignalCount; ++signal) {
    s.handled[signal] = false;
    bool ending = isOneOf(signal, kEnding);
#ifdef SIGRTMIN
    ending = ending || (signal >= SIGRTMIN && signal <= SIGRTMAX);
#endif
    if (!ending && !isOneOf(signal, kOwnHandler)) continue;
    if (::sigaction(signal, nullptr, &s.previous[signal]) != 0) continue;
    // The interrupt and quit keys of a job started in the background, and
    // any signal a caller chose to ignore, stay ignored.
    if (ignoredAtStart(signal) && signal != SIGWINCH && signal != SIGCONT) continue;
    // A signal that has a handler before the program starts (a sanitizer's,
    // for the faults) keeps it: its report is worth more than the colours.
    if (ending && handledAtStart(signal)) continue;
    s.handled[signal] = true;
    if (ending) installEnd(signal);
  }
  if (s.handled[SIGINT]) install(SIGINT, onInterrupt);
  if (s.handled[SIGTSTP]) install(SIGTSTP, onSuspend);
  if (s.handled[SIGWINCH]) install(SIGWINCH, onResize);
  if (s.handled[SIGCONT]) install(SIGCONT, onContinue);
  if (s.handled[SIGPIPE]) install(SIGPIPE, SIG_IGN);
  s.installed = true;
  makeWakePipe();
}

void removeSignalHandlers() {
  SignalState& s = state();
  if (!s.installed) return;
  forEachHandled([](int signal) { ::sigaction(signal, &state().previous[signal], nullptr); });
  if (s.wakeRead >= 0) ::close(s.wakeRead);
  if (s.wakeWrite >= 0) ::close(s.wakeWrite);
  s.wakeRead = s.wakeWrite = -1;
  s.installed = false;
  clearFlags();
}

int wakeDescriptor() { return state().wakeRead; }

bool interruptHandled() { return state().installed && state().handled[SIGINT]; }

bool breakSignalled() { return state().interrupted != 0; }

bool takeResize() {
  if (!state().resized) return false;
  state().resized = 0;
  return true;
}

bool takeContinue() {
  if (!state().continued) return false;
  state().continued = 0;
  return true;
}
