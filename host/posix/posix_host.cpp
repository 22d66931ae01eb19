#include "host/posix/posix_host.h"

#include <unistd.h>

#include "host/install_layout.h"
#include "host/live_display.h"
#include "host/posix/files.h"
#include "host/posix/host_facts.h"
#include "host/posix/host_state.h"
#include "host/posix/signals.h"
#include "host/terminal_host.h"

PosixHost::PosixHost() : outputClosed_(openClosedStandardStreams()) {}

PosixHost::~PosixHost() {
  if (running()) restore();
  removeSignalHandlers();
}

// Signal handlers first: from here on every end restores the terminal.
void PosixHost::takeTerminal() {
  installSignalHandlers();
  bool inputIsTerminal = isTerminal(STDIN_FILENO);
  int shownOn = displayTerminal(inputIsTerminal);
  makeDisplay(shownOn);
  bytes_.emplace(STDIN_FILENO, wakeDescriptor(), liveDisplay());
  keys_.emplace(*bytes_, inputIsTerminal ? ByteOrigin::Terminal : ByteOrigin::Stream);
  if (inputIsTerminal) takeKeyTerminal(STDIN_FILENO);
  // What is typed at a terminal that only shows the screen (the keys come
  // through a pipe) would appear in it, and the shell reads it afterwards.
  if (shownOn >= 0 && !sameTerminal(shownOn, STDIN_FILENO)) takeDisplayTerminal(shownOn);
}

// The screen is shown on standard output when that is a terminal; when it
// is not (a file, a pipe) but the keys come from a terminal, the user still
// answers at that terminal, so the screen is shown there, and the text of
// the final screen goes to standard output at the end.
int PosixHost::displayTerminal(bool inputIsTerminal) {
  if (isTerminal(STDOUT_FILENO)) return STDOUT_FILENO;
  if (inputIsTerminal) terminal_ = openControllingTerminal();
  return terminal_;
}

// A terminal that takes no escape sequence is written the entries alone,
// and gets the final screen as text, as a pipe does.
void PosixHost::makeDisplay(int shownOn) {
  display_.reset();
  teletype_.reset();
  onStandardOutput_ = false;
  if (shownOn < 0) return;
  if (terminalIsDumb()) {
    teletype_.emplace(shownOn);
    return;
  }
  display_.emplace(shownOn, coloursWanted());
  onStandardOutput_ = shownOn == STDOUT_FILENO;
}

KeyEvent PosixHost::nextKey() { return keys_->nextKey(); }

// The interrupt key: as a signal, or as its byte when the terminal's
// signal keys are off.
bool PosixHost::breakRequested() { return breakSignalled() || (keys_ && keys_->interrupted()); }

FileFailure PosixHost::openFile(const char* name, FileHandle& handle) {
  return openPosixFile(name, handle);
}

FileFailure PosixHost::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  return readPosixFile(handle, block, size, got);
}

FileFailure PosixHost::closeFile(FileHandle handle) { return closePosixFile(handle); }

bool PosixHost::nameInOtherCase(const char* name, char* found, int size) {
  return findNameInOtherCase(name, found, size);
}
FileKind PosixHost::fileKind(const char* name) { return posixFileKind(name); }

HostFacts PosixHost::facts() {
  HostFacts facts;
  facts.tablesPlace = TablesPlace::CurrentDirectory;
  facts.languages = languagesOf(localeVariables());
  facts.tablesFolder = currentFolder();
  facts.examplesFolder = installedExamplesFolder(programFile(), '/');
  facts.pathSeparator = '/';
  return facts;
}

StreamWrite PosixHost::writeOutput(std::string_view text) {
  if (outputClosed_) return writeToClosedOutput(text);
  return writeStream(STDOUT_FILENO, text);
}

StreamWrite PosixHost::writeError(std::string_view text) {
  return writeStream(STDERR_FILENO, text);
}

LiveDisplay* PosixHost::liveDisplay() {
  if (teletype_) return &*teletype_;
  return display_ ? &*display_ : nullptr;
}

void PosixHost::dropTypedAhead() {
  if (keyTerminalTaken()) discardTypedAhead(STDIN_FILENO);
}

bool PosixHost::showsOnStandardOutput() const { return onStandardOutput_; }

// While the handlers are still in place a signal finds the terminal given
// back twice at worst, never not at all.
void PosixHost::restore() {
  if (display_) display_->restore();
  if (teletype_) teletype_->restore();
  releaseTerminals();
  publishRestore(-1, {});
  if (terminal_ >= 0) ::close(terminal_);
  terminal_ = -1;
}
