#pragma once
// The terminal's modes and size: every termios setting the program makes is
// made here, in the main flow and in the signal handlers alike, and the
// settings live once, in the host's state (host_state.h).

#include <termios.h>
#include <string_view>

#include "host/live_display.h"

bool isTerminal(int fd);
// TERM=dumb: the terminal takes characters, backspaces and line ends, and
// no escape sequence.
bool terminalIsDumb();
// Whether `a` and `b` are one terminal; false when either is none.
bool sameTerminal(int a, int b);

// The process's controlling terminal, opened to show the screen on; -1
// when it has none.
int openControllingTerminal();

// Writes all of `bytes`, going on after an interruption. False when a
// write failed and the rest was dropped; errno then says why.
bool writeAll(int fd, std::string_view bytes);

// Drops every key typed and not yet read.
void discardTypedAhead(int fd);

// The size of the terminal on `fd`; 25 x 80 when it cannot be told.
TerminalSize terminalSize(int fd);

// The settings under which every keystroke reaches the program at once and
// unchanged, while the interrupt, quit and suspend keys keep their signals.
// With the signal keys off (stty -isig) and `interruptHandled`, Ctrl+C
// alone is a signal key, the interrupt: the break then ends a table open
// or read that waits as surely as a key wait, and Ctrl+\ and Ctrl+Z stay
// keys, which the line editor ignores.
termios rawModeOf(const termios& found, bool interruptHandled);
// As found, with no echo: a terminal that shows the screen while the keys
// come from elsewhere, where whatever is typed must not appear in it.
termios quietModeOf(const termios& found);

// The terminals of a run, their settings kept in the host's state. Each is
// entered with TCSANOW, never flushing: keys typed ahead belong to the
// entries, or to the shell after the run.
//
// Raw mode on `fd`, the keys' terminal; false when it is no terminal or its
// settings cannot be changed.
bool takeKeyTerminal(int fd);
// No echo on `fd`, the terminal the screen is drawn on when it is not the
// keys' terminal; false likewise.
bool takeDisplayTerminal(int fd);
bool keyTerminalTaken();
// Both back to the settings found, and no longer taken.
void releaseTerminals();

// For a signal handler (async-signal-safe): the settings found put back on
// every taken terminal, which stays taken; after a stop, the run's settings
// set again, unless a taken terminal is now another job's (false).
void restoreFoundModes();
bool restoreRunModes();
// Whether `fd` is no terminal of another job: one whose foreground is this
// process's group, or that has none (a pipe, no controlling terminal).
bool inForeground(int fd);
