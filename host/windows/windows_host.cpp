#include "host/windows/windows_host.h"

#include "host/windows/console_hold.h"
#include "host/windows/control_events.h"
#include "host/windows/crash_give_back.h"
#include "host/windows/files.h"
#include "host/windows/standard_streams.h"

WindowsHost::WindowsHost() { openClosedStandardStreams(); }

// The control handler stays for the life of the process: Windows runs it
// on a thread of its own, which may start only after the run has ended
// (by the end of input, say), and an event that met no handler of the
// program then would end the process with status 0 through the default
// one. After the run the handler's break request changes nothing.
WindowsHost::~WindowsHost() {
  if (running_) giveBack();
  removeCrashGiveBack();
}

// Without the handler the break keys still end the process, through
// Windows' default handler; the run goes on all the same. A break request
// left from before the run is no request of this one.
void WindowsHost::beginRun() {
  pipeKeys_.reset();
  pipeBytes_.reset();
  consoleKeys_.reset();
  display_.reset();
  input_ = ::GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  settings_ = readConsoleSettings(input_, output);
  installControlHandler();
  clearBreakEvent();
  consoleHold().hold(settings_);
  installCrashGiveBack();
  if (settings_.output) display_.emplace(output, consoleHold());
  LiveDisplay* display = display_ ? &*display_ : nullptr;
  if (settings_.input) {
    ::SetConsoleMode(input_, keyInputModeOf(settings_.inputMode));
    consoleKeys_.emplace(input_, wakeEvent(), display);
  } else {
    pipeBytes_.emplace(input_, wakeEvent());
    pipeKeys_.emplace(*pipeBytes_, false);
  }
  running_ = true;
}

void WindowsHost::show(const ScreenImage& screen, bool cleared) {
  if (running_ && display_) display_->show(screen, cleared);
}

KeyEvent WindowsHost::nextKey() {
  if (consoleKeys_) return consoleKeys_->nextKey();
  return pipeKeys_->nextKey();
}

bool WindowsHost::breakRequested() { return breakEventPending(); }

FileFailure WindowsHost::openFile(const char* name, FileHandle& handle) {
  return openWindowsFile(name, handle);
}

FileFailure WindowsHost::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  return readWindowsFile(handle, block, size, got);
}

FileFailure WindowsHost::closeFile(FileHandle handle) { return closeWindowsFile(handle); }

StreamWrite WindowsHost::writeOutput(std::string_view text) {
  return writeStandardStream(STD_OUTPUT_HANDLE, text);
}

StreamWrite WindowsHost::writeError(std::string_view text) {
  return writeStandardStream(STD_ERROR_HANDLE, text);
}

const LiveDisplay* WindowsHost::liveDisplay() const { return display_ ? &*display_ : nullptr; }

void WindowsHost::dropTypedAhead() {
  if (settings_.input) ::FlushConsoleInputBuffer(input_);
}

// A control event or a crash on the way finds the console given back
// already, never half given back; nothing is drawn after it.
void WindowsHost::giveBack() {
  running_ = false;
  consoleHold().giveBack();
}
