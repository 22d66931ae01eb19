#include "host/posix/ansi_display.h"

#include "host/posix/give_back.h"
#include "host/posix/signals.h"
#include "host/posix/terminal.h"

AnsiDisplay::AnsiDisplay(int fd, bool colours)
    : fd_(fd), size_(terminalSize(fd)), kept_(colours ? -1 : kStartAttribute) {
  shown_.sendColours = colours;
  // Nothing drawn yet: a signal only resets the attributes and shows the cursor.
  publishGiveBackFor(kept_.image());
}

// After a resize or a stop the terminal's content is not what was drawn:
// erase it and draw everything again, once the program has drawn anything.
void AnsiDisplay::show(const ScreenImage& screen, bool cleared) {
  kept_.take(screen);
  bool disturbed = terminalDisturbed();
  draw(kept_.image(), cleared || (disturbed && shown_.drawn));
}

void AnsiDisplay::redraw() {
  if (!terminalDisturbed() || !kept_.shownAny()) return;
  draw(kept_.image(), shown_.drawn);
}

void AnsiDisplay::giveBack() {
  // A stop or a resize since the last frame: the final picture first.
  redraw();
  GiveBackBuffer bytes;
  renderGiveBack(shown_, kept_.image(), size_, bytes);
  writeAll(fd_, bytes.view());
}

bool AnsiDisplay::showedWholeScreen() const { return kept_.fitsWindow(size_); }

bool AnsiDisplay::terminalDisturbed() {
  bool resized = takeResize();
  bool continued = takeContinue();
  if (resized) size_ = terminalSize(fd_);
  // A stop gave the cursor back, visible, and the colours reset; where the
  // cursor stands after either is not known.
  if (continued) shown_.cursorShown = true;
  if (resized || continued) {
    shown_.colours = -1;
    shown_.atRow = shown_.atColumn = 0;
  }
  return resized || continued;
}

void AnsiDisplay::draw(const ScreenImage& screen, bool erase) {
  renderFrame(shown_, screen, size_, erase, frame_);
  writeAll(fd_, frame_.view());
  publishGiveBackFor(screen);
}

void AnsiDisplay::publishGiveBackFor(const ScreenImage& screen) {
  GiveBackBuffer bytes;
  renderGiveBack(shown_, screen, size_, bytes);
  publishGiveBack(fd_, bytes.view());
}
