#pragma once
// Everything of the POSIX host that a signal handler must reach, in the one
// object of the host that lives at namespace scope: a handler can reach
// nothing else. signals.cpp owns the signals' part, terminal.cpp the
// terminals', host_state.cpp the screen's bytes; nothing else writes it.
// Installing the handlers starts the signals' part afresh and removing them
// leaves it fresh, so a run, or a test, leaves nothing for the next.

#include <termios.h>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <string_view>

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
constexpr std::size_t kRestoreCapacity = 64;
struct RestoreSlot {
  int fd = -1;
  char bytes[kRestoreCapacity] = {};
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
  RestoreSlot slots[2];
  std::atomic<int> activeSlot{0};
};
static_assert(std::atomic<int>::is_always_lock_free);

extern PosixHostState posixHostState;

// What a signal handler needs to restore the terminal: the bytes that put
// its screen back, and the settings that terminal.cpp keeps. The main flow
// keeps both up to date; the two *FromHandler calls do only
// async-signal-safe work.

// The bytes that put the terminal's screen back (attributes, cursor, its
// position below the output), written to `fd`, the terminal the screen is
// shown on; none while no screen is shown. At most kRestoreCapacity
// (host_state.h).
void publishRestore(int fd, std::string_view bytes);

// The published bytes written, the settings found restored.
void restoreFromHandler();
// The run's settings again, after a stop; true when the screen is shown on a
// terminal that this process has in the foreground, and so wants a redraw.
// A process continued in the background leaves the terminal alone.
bool takeTerminalFromHandler();
