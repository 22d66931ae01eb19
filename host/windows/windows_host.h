#pragma once
// The program's host on Windows: the console's screen buffer (or the text
// dump when standard output is no console), the keyboard on standard input
// (the console's key events, or the bytes of a pipe or a file), the control
// events and the crash ends, the files of the current directory: the
// terminal and the tables both. One per process, kept off the stack (its
// buffers are large): programHost() (program_host.cpp) makes it.

#include <windows.h>
#include <optional>

#include "host/key_reader.h"
#include "host/terminal_host.h"
#include "host/windows/console_display.h"
#include "host/windows/console_keys.h"
#include "host/windows/pipe_bytes.h"
#include "host/windows/standard_streams.h"
#include "host/windows/taken_console.h"
#include "seam/host.h"

class WindowsHost final : public TerminalHost, public Tables {
 public:
  // Standard handles found closed are opened on NUL first; the console is
  // left alone until a run begins.
  WindowsHost();
  // Restores the console if the run did not, and removes the crash ends.
  ~WindowsHost() override;
  WindowsHost(const WindowsHost&) = delete;
  WindowsHost& operator=(const WindowsHost&) = delete;

  // The user's display language (host/windows/host_facts.h); the tables in
  // the current directory; beside an installed program (the folder
  // unpacked from the zip), its examples folder.
  static HostFacts facts();

  KeyEvent nextKey() override;
  bool breakRequested() override;
  FileFailure openFile(const char* name, FileHandle& handle) override;
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override;
  FileFailure closeFile(FileHandle handle) override;
  // Names here do not tell letter case apart: an open finds any case.
  bool nameInOtherCase(const char*, char*, int) override { return false; }
  FileKind fileKind(const char* name) override;
  StreamWrite writeOutput(std::string_view text) override;
  StreamWrite writeError(std::string_view text) override;

 protected:
  // Records the console's settings, installs the control handler and the
  // crash ends, sets a console input to single keys and shows the run in
  // the console (standard output's, or the one the keys come from).
  void takeTerminal() override;
  LiveDisplay* liveDisplay() override;
  bool showsOnStandardOutput() const override { return onStandardOutput_; }
  void dropTypedAhead() override;
  void restore() override;

 private:
  // Standard output was found closed at the start.
  bool outputClosed_;
  bool onStandardOutput_ = false;
  // The console opened for the screen when standard output is none, or null.
  HANDLE console_ = nullptr;
  ConsoleSettings settings_;
  std::optional<ConsoleDisplay> display_;
  std::optional<ConsoleKeyboard> consoleKeys_;
  std::optional<PipeBytes> pipeBytes_;
  std::optional<KeyReader> pipeKeys_;
};
