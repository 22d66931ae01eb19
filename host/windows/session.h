#pragma once
// The run's hold on Windows: the keyboard, the console's screen buffer (or
// the text dump when standard output is no console), the control events
// and the crash ends. One per run, made by the program's entry before
// anything else can fail, and kept off the stack (its buffers are large):
//
//   static HostSession host;
//   installFileServices(&host.files());
//   StreamWrite screenText = host.finish(runWhist(host.keys()).reason);

#include <optional>
#include <windows.h>

#include "platform/keys.h"
#include "host/windows/console_display.h"
#include "host/windows/console_keys.h"
#include "host/windows/console_settings.h"
#include "host/windows/files.h"
#include "host/windows/pipe_keyboard.h"
#include "host/standard_streams.h"
#include "runtime/program_end.h"

class HostSession : private ResizeListener {
 public:
  // Records the console's settings, installs the control handler and the
  // crash ends, sets a console input to single keys and, when standard
  // output is a console, shows screen() in it.
  HostSession();
  // Gives the console back if finish() did not, and removes the crash ends.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  KeySource& keys() { return *keys_; }
  FileServices& files() { return files_; }

  // The end of the run, by any path. A break discards the keys typed ahead;
  // the console is given back. The final screen then goes to standard
  // output as text when that is no console, and also below the cursor when
  // the console's window was too small to show all of it. Tells how that
  // text fared (written, when there was none to write).
  StreamWrite finish(EndReason reason);

 private:
  void resized() override;
  void giveBackConsole();

  HANDLE input_;
  HANDLE output_;
  ConsoleSettings settings_;
  bool finished_ = false;
  std::optional<ConsoleDisplay> display_;
  std::optional<ConsoleKeyboard> consoleKeys_;
  std::optional<PipeKeyboard> pipeKeys_;
  KeySource* keys_ = nullptr;
  WindowsFileServices files_;
};
