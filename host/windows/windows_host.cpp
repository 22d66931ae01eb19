#include "host/windows/windows_host.h"

#include "host/install_layout.h"
#include "host/live_display.h"
#include "host/terminal_host.h"
#include "host/windows/control_events.h"
#include "host/windows/files.h"
#include "host/windows/host_facts.h"
#include "host/windows/taken_console.h"

WindowsHost::WindowsHost() : outputClosed_(openClosedStandardStreams()) {}

namespace {

// The console's screen buffer, opened to show the screen on when standard
// output is a file or a pipe; null when there is none.
HANDLE openConsoleOutput() {
  HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

}  // namespace

// The control handler stays for the life of the process: Windows runs it
// on a thread of its own, which may start only after the run has ended
// (by the end of input, say), and an event that met no handler of the
// program then would end the process with status 0 through the default
// one. After the run the handler's break request changes nothing.
WindowsHost::~WindowsHost() {
  if (running()) restore();
  removeCrashRestore();
}

// Without the handler the break keys still end the process, through
// Windows' default handler; the run goes on all the same. A break request
// left from before the run is no request of this one. When standard output
// is no console but the keys come from one, the user still answers in that
// console, so the screen is shown there, and the text of the final screen
// goes to standard output at the end.
void WindowsHost::takeTerminal() {
  pipeKeys_.reset();
  pipeBytes_.reset();
  consoleKeys_.reset();
  display_.reset();
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  onStandardOutput_ = isConsole(output);
  if (!onStandardOutput_ && isConsole(input) && (console_ = openConsoleOutput()) != nullptr)
    output = console_;
  settings_ = readConsoleSettings(input, output);
  installControlHandler();
  clearBreakEvent();
  takenConsole().take(settings_);
  installCrashRestore();
  if (settings_.output)
    display_.emplace(output, takenConsole(), coloursWanted() ? -1 : settings_.attributes & 0xFF);
  if (settings_.input) {
    ::SetConsoleMode(settings_.input, keyInputModeOf(settings_.inputMode));
    consoleKeys_.emplace(settings_.input, wakeEvent(), liveDisplay());
  } else {
    pipeBytes_.emplace(input, wakeEvent());
    pipeKeys_.emplace(*pipeBytes_, ByteOrigin::Stream);
  }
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

FileKind WindowsHost::fileKind(const char* name) { return windowsFileKind(name); }

HostFacts WindowsHost::facts() {
  HostFacts facts;
  facts.tablesPlace = TablesPlace::CurrentDirectory;
  facts.languages = displayLanguage();
  facts.tablesFolder = currentFolder();
  facts.examplesFolder = installedExamplesFolder(programFile(), '\\');
  facts.pathSeparator = '\\';
  return facts;
}

StreamWrite WindowsHost::writeOutput(std::string_view text) {
  if (outputClosed_) return writeToClosedOutput(text);
  return writeStandardStream(STD_OUTPUT_HANDLE, text);
}

StreamWrite WindowsHost::writeError(std::string_view text) {
  return writeStandardStream(STD_ERROR_HANDLE, text);
}

LiveDisplay* WindowsHost::liveDisplay() { return display_ ? &*display_ : nullptr; }

void WindowsHost::dropTypedAhead() {
  if (settings_.input) ::FlushConsoleInputBuffer(settings_.input);
}

// A control event or a crash on the way finds the console restored
// already, never half restored; nothing is drawn after it.
void WindowsHost::restore() {
  takenConsole().restore();
  if (console_) ::CloseHandle(console_);
  console_ = nullptr;
}
