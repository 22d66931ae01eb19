#include "host/windows/session.h"

#include "console/screen.h"
#include "host/final_screen.h"
#include "host/windows/console_hold.h"
#include "host/windows/control_events.h"
#include "host/windows/crash_give_back.h"

HostSession::HostSession()
    : input_(::GetStdHandle(STD_INPUT_HANDLE)),
      output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      settings_(readConsoleSettings(input_, output_)) {
  // Without the handler the break keys still end the process, through
  // Windows' default handler; the run goes on all the same.
  installControlHandler();
  consoleHold().hold(settings_);
  installCrashGiveBack();
  if (settings_.input) {
    ::SetConsoleMode(input_, keyInputModeOf(settings_.inputMode));
    consoleKeys_.emplace(input_, wakeEvent(), static_cast<ResizeListener*>(this));
    keys_ = &*consoleKeys_;
  } else {
    pipeKeys_.emplace(input_, wakeEvent());
    keys_ = &*pipeKeys_;
  }
  if (settings_.output) {
    display_.emplace(output_, consoleHold());
    screen().attach(&*display_);
  }
}

// The control handler stays for the life of the process: Windows runs it
// on a thread of its own, which may start only after the run has ended
// (by the end of input, say), and an event that met no handler of the
// program then would end the process with status 0 through the default
// one. After the run the handler's break request changes nothing.
HostSession::~HostSession() {
  if (!finished_) giveBackConsole();
  removeCrashGiveBack();
}

void HostSession::resized() {
  if (display_) display_->resized();
}

StreamWrite HostSession::finish(EndReason reason) {
  if (finished_) return {};
  finished_ = true;
  // The keys typed ahead of a break go with it; on a pipe they are simply
  // never read.
  if (reason == EndReason::Break && settings_.input) ::FlushConsoleInputBuffer(input_);
  giveBackConsole();
  return writeFinalScreen(screen(), display_.has_value(),
                          display_ && display_->showedWholeScreen());
}

// A control event or a crash on the way finds the console given back
// already, never half given back.
void HostSession::giveBackConsole() {
  screen().attach(nullptr);
  consoleHold().giveBack();
}
