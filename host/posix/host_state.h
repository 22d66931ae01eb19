#pragma once
// Everything of the POSIX host that a signal handler must reach, in the one
// object of the host that lives at namespace scope: a handler can reach
// nothing else. signals.cpp owns the signals' part, terminal.cpp the
// terminals', give_back.cpp the screen's bytes; nothing else writes it.
// Installing the handlers starts the signals' part afresh and removing them
// leaves it fresh, so a run, or a test, leaves nothing for the next.

#include <termios.h>
#include <atomic>
#include <csignal>
#include <cstddef>

// A terminal whose modes the run changed: `found` is put back at every end,
// `run` set again after a stop. A handler looks at the modes only while
// `fd` is set (-1: no terminal taken).
struct TakenTerminal {
  volatile std::sig_atomic_t fd = -1;
  termios found{};
  termios run{};
};

// The bytes that put the terminal's screen back (attributes, cursor, its
// position below the output), and the terminal they go to.
constexpr std::size_t kGiveBackCapacity = 64;
struct GiveBackSlot {
  int fd = -1;
  char bytes[kGiveBackCapacity] = {};
  std::size_t length = 0;
};

struct SignalState {
  struct sigaction previous[NSIG];
  // The signals that got a handler (or SIG_IGN) of the program's own.
  bool handled[NSIG];
  bool installed = false;
  // The wake-up pipe: written by the handlers, read by the waits.
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile std::sig_atomic_t interrupted = 0;
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t continued = 0;
  // The faults' handler runs on a stack of its own, since a stack that has
  // overflowed has no room for it.
  static constexpr std::size_t kFaultStackSize = 64 * 1024;
  alignas(16) char faultStack[kFaultStackSize];
};

struct PosixHostState {
  SignalState signals;
  // Standard input in raw mode, and the terminal the screen is drawn on
  // when the keys come from elsewhere (its echo off).
  TakenTerminal keys;
  TakenTerminal display;
  // Two slots: the main flow fills the one not in use, then switches, so a
  // handler always finds a complete sequence.
  GiveBackSlot slots[2];
  std::atomic<int> activeSlot{0};
};
static_assert(std::atomic<int>::is_always_lock_free);

extern PosixHostState posixHostState;
