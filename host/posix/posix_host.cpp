#include "host/posix/posix_host.h"

#include <unistd.h>

#include "host/posix/files.h"
#include "host/posix/give_back.h"
#include "host/posix/signals.h"
#include "host/posix/standard_streams.h"

PosixHost::PosixHost() { openClosedStandardStreams(); }

PosixHost::~PosixHost() {
  if (running_) giveBack();
  removeSignalHandlers();
}

// Signal handlers first: from here on every end gives the terminal back.
void PosixHost::beginRun() {
  installSignalHandlers();
  clearBreakSignal();
  bool inputIsTerminal = isTerminal(STDIN_FILENO);
  if (isTerminal(STDOUT_FILENO)) display_.emplace(STDOUT_FILENO);
  bytes_.emplace(STDIN_FILENO, wakeDescriptor(), display_ ? &*display_ : nullptr);
  keys_.emplace(*bytes_, inputIsTerminal);
  if (inputIsTerminal && rawMode_.enter(STDIN_FILENO))
    setTerminalToRestore(STDIN_FILENO, rawMode_.original(), rawMode_.raw());
  running_ = true;
}

void PosixHost::show(const ScreenImage& screen, bool cleared) {
  if (running_ && display_) display_->show(screen, cleared);
}

KeyEvent PosixHost::nextKey() { return keys_->nextKey(); }

bool PosixHost::breakRequested() { return breakSignalled(); }

FileFailure PosixHost::openFile(const char* name, FileHandle& handle) {
  return openPosixFile(name, handle);
}

FileFailure PosixHost::readFile(FileHandle handle, unsigned char* block, int size, int& got) {
  return readPosixFile(handle, block, size, got);
}

FileFailure PosixHost::closeFile(FileHandle handle) { return closePosixFile(handle); }

StreamWrite PosixHost::writeOutput(std::string_view text) { return writeStream(STDOUT_FILENO, text); }

StreamWrite PosixHost::writeError(std::string_view text) { return writeStream(STDERR_FILENO, text); }

const LiveDisplay* PosixHost::liveDisplay() const { return display_ ? &*display_ : nullptr; }

void PosixHost::dropTypedAhead() {
  if (rawMode_.active()) discardTypedAhead(STDIN_FILENO);
}

// While the handlers are still in place a signal finds the terminal given
// back twice at worst, never not at all.
void PosixHost::giveBack() {
  running_ = false;
  if (display_) display_->giveBack();
  rawMode_.leave();
  clearTerminalToRestore();
  publishGiveBack({});
}
