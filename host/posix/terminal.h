#pragma once
// The terminal's modes and size: every termios setting the program makes is
// made here.

#include <termios.h>
#include <string_view>

#include "host/terminal_size.h"

bool isTerminal(int fd);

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
termios rawModeOf(const termios& original);

// Raw mode on one terminal, entered without losing keys typed ahead.
class RawMode {
 public:
  // False when `fd` is no terminal or its settings cannot be changed.
  bool enter(int fd);
  // Back to the settings found by enter(); nothing when not entered.
  void leave();
  bool active() const { return fd_ >= 0; }
  const termios& original() const { return original_; }
  const termios& raw() const { return raw_; }

 private:
  int fd_ = -1;
  termios original_{};
  termios raw_{};
};
