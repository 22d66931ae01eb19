#pragma once
// The run's hold on the operating system: the keyboard, the screen's
// terminal (or the text dump when standard output is no terminal) and the
// signals. One per run, made by the program's entry before anything else
// can fail, and kept off the stack (its frame buffer is large):
//
//   static HostSession host;
//   installFileServices(&host.files());
//   StreamWrite screenText = host.finish(runWhist(host.keys()).reason);

#include <optional>

#include "console/key_source.h"
#include "host/posix/ansi_display.h"
#include "host/posix/files.h"
#include "host/posix/keyboard.h"
#include "host/posix/terminal.h"
#include "host/standard_streams.h"
#include "runtime/program_end.h"

class HostSession {
 public:
  // Installs the signal handlers, puts a terminal on standard input into raw
  // mode and, when standard output is a terminal, shows screen() on it.
  HostSession();
  // Gives the terminal back if finish() did not, and the signals their
  // former handling. Until then a closed pipe stays a failed write.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  KeySource& keys() { return keyboard_; }
  FileServices& files() { return files_; }

  // The end of the run, by any path. A break discards the keys typed ahead;
  // the terminal is given back. The final screen then goes to standard
  // output as text when that is no terminal, and also below the shell's
  // cursor when the window was too small to show all of it. Tells how that
  // text fared (written, when there was none to write).
  StreamWrite finish(EndReason reason);

 private:
  void giveBackTerminal();

  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool finished_ = false;
  RawMode rawMode_;
  std::optional<AnsiDisplay> display_;
  Keyboard keyboard_;
  PosixFileServices files_;
};
