#pragma once
// The run's hold on the operating system: the keyboard, the screen's
// terminal (or the text dump when standard output is no terminal) and the
// signals. One per run, made by the program's entry before anything else.
//
//   HostSession host;
//   installFileServices(&host.files());
//   host.finish(runWhist(host.keys()).reason);

#include <optional>

#include "console/key_source.h"
#include "host/posix/files.h"
#include "host/posix/ansi_display.h"
#include "host/posix/keyboard.h"
#include "host/posix/terminal.h"
#include "runtime/program_end.h"

class HostSession {
 public:
  // Installs the signal handlers, puts a terminal on standard input into raw
  // mode and, when standard output is a terminal, shows screen() on it.
  HostSession();
  // Gives the terminal back if finish() did not.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  KeySource& keys() { return keyboard_; }
  FileServices& files() { return files_; }

  // The end of the run, by any path. A break discards the keys typed ahead;
  // the terminal is given back; an output that is no terminal receives the
  // final screen as text.
  void finish(EndReason reason);

 private:
  void giveBackTerminal();

  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool signalsInstalled_;
  bool finished_ = false;
  RawMode rawMode_;
  std::optional<AnsiDisplay> display_;
  Keyboard keyboard_;
  PosixFileServices files_;
};
