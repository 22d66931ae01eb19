#include "host/posix/session.h"

#include <unistd.h>

#include "console/screen.h"
#include "host/posix/give_back.h"
#include "host/posix/signals.h"
#include "host/final_screen.h"

namespace {
WakeListener* listenerOf(std::optional<AnsiDisplay>& display) {
  return display ? &*display : nullptr;
}

// Signal handlers first: from here on every end gives the terminal back.
bool installedSignalHandlers() {
  installSignalHandlers();
  return true;
}
}  // namespace

HostSession::HostSession()
    : inputIsTerminal_(installedSignalHandlers() && isTerminal(STDIN_FILENO)),
      outputIsTerminal_(isTerminal(STDOUT_FILENO)),
      display_(outputIsTerminal_ ? std::optional<AnsiDisplay>(STDOUT_FILENO) : std::nullopt),
      keyboard_(STDIN_FILENO, wakeDescriptor(), listenerOf(display_), inputIsTerminal_) {
  if (inputIsTerminal_ && rawMode_.enter(STDIN_FILENO))
    setTerminalToRestore(STDIN_FILENO, rawMode_.original(), rawMode_.raw());
  if (display_) {
    // Nothing drawn yet: a signal only resets the attributes and shows the cursor.
    GiveBackBuffer bytes;
    renderGiveBack(ShownScreen{}, screen(), terminalSize(STDOUT_FILENO), bytes);
    publishGiveBack(bytes.view());
    screen().attach(&*display_);
  }
}

HostSession::~HostSession() {
  if (!finished_) giveBackTerminal();
  removeSignalHandlers();
}

StreamWrite HostSession::finish(EndReason reason) {
  if (finished_) return {};
  finished_ = true;
  // The keys typed ahead of a break go with it; on a pipe they are simply
  // never read.
  if (reason == EndReason::Break && rawMode_.active()) discardTypedAhead(STDIN_FILENO);
  giveBackTerminal();
  return writeFinalScreen(screen(), outputIsTerminal_,
                          outputIsTerminal_ && display_->showedWholeScreen());
}

// While the handlers are still in place a signal finds the terminal given
// back twice at worst, never not at all.
void HostSession::giveBackTerminal() {
  if (display_) {
    screen().attach(nullptr);
    display_->giveBack();
  }
  rawMode_.leave();
  clearTerminalToRestore();
  publishGiveBack({});
}
