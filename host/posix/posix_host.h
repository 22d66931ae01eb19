#pragma once
// The program's host on a POSIX system: the terminal (or the text dump when
// standard output is no terminal), the keyboard on standard input, the
// signals, the files of the current directory: the terminal and the
// tables both. One per process, kept off the stack (its frame buffer is
// large):
//
//   Host programHost() {  // host/posix/program_host.cpp
//     static PosixHost host;
//     return {host, host, PosixHost::facts()};
//   }

#include <optional>

#include "host/key_reader.h"
#include "host/posix/display.h"
#include "host/posix/standard_streams.h"
#include "host/posix/terminal.h"
#include "host/terminal_host.h"
#include "seam/host.h"

class PosixHost final : public TerminalHost, public Tables {
 public:
  // Standard streams found closed are opened on the null device first;
  // what is meant for a closed standard output is lost, and said so.
  PosixHost();
  // Restores the terminal if the run did not, and the signals their
  // former handling. Until then a closed pipe stays a failed write.
  ~PosixHost() override;
  PosixHost(const PosixHost&) = delete;
  PosixHost& operator=(const PosixHost&) = delete;

  // The languages as gettext finds them in the environment
  // (host/posix/host_facts.h); the tables in the current directory; beside
  // an installed program (bin/whist of its prefix), the folder of the
  // prefix's example tables.
  static HostFacts facts();

  KeyEvent nextKey() override;
  bool breakRequested() override;
  FileFailure openFile(const char* name, FileHandle& handle) override;
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure closeFile(FileHandle handle) override;
  // Names are exact here: r3.dat is no R3.DAT, but the words say it is there.
  bool nameInOtherCase(const char* name, char* found, int size) override;
  FileKind fileKind(const char* name) override;
  StreamWrite writeOutput(std::string_view text) override;
  StreamWrite writeError(std::string_view text) override;

 protected:
  // Installs the signal handlers, puts a terminal on standard input into
  // raw mode and shows the run on the terminal (standard output's, or the
  // one the keys come from), with its echo off when the keys come from
  // elsewhere.
  void takeTerminal() override;
  LiveDisplay* liveDisplay() override;
  bool showsOnStandardOutput() const override;
  void dropTypedAhead() override;
  void restore() override;

 private:
  // The terminal to show the run on (opened when it is not standard
  // output's); -1 for none.
  int displayTerminal(bool inputIsTerminal);
  void makeDisplay(int shownOn);

  // Standard output was found closed at the start.
  bool outputClosed_;
  // The screen is drawn on standard output, a terminal.
  bool onStandardOutput_ = false;
  // The terminal opened for the screen when standard output is none; -1
  // while the screen is on standard output or not shown.
  int terminal_ = -1;
  // One of the two, or neither: the screen drawn, or only the entries
  // written on a terminal that takes no escape sequence (TERM=dumb).
  std::optional<AnsiDisplay> display_;
  std::optional<TeletypeDisplay> teletype_;
  std::optional<DescriptorBytes> bytes_;
  std::optional<KeyReader> keys_;
};
