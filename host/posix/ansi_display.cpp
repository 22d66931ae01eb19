#include "host/posix/ansi_display.h"

#include "host/posix/give_back.h"
#include "host/posix/signals.h"
#include "host/posix/terminal.h"
#include "host/no_colour.h"
#include "host/text_dump.h"

AnsiDisplay::AnsiDisplay(int fd, bool colours) : fd_(fd), size_(terminalSize(fd)) {
  shown_.sendColours = colours;
  // Nothing drawn yet: a signal only resets the attributes and shows the cursor.
  GiveBackBuffer bytes;
  renderGiveBack(shown_, ScreenImage{}, size_, bytes);
  publishGiveBack(fd_, bytes.view());
}

// After a resize or a stop the terminal's content is not what was drawn:
// erase it and draw everything again, once the program has drawn anything.
void AnsiDisplay::show(const ScreenImage& screen, bool cleared) {
  screen_ = &asShown(screen);
  bool disturbed = terminalDisturbed();
  draw(*screen_, cleared || (disturbed && shown_.drawn));
}

void AnsiDisplay::redraw() {
  if (!terminalDisturbed() || screen_ == nullptr) return;
  draw(*screen_, shown_.drawn);
}

void AnsiDisplay::giveBack() {
  // A stop or a resize since the last frame: the final picture first.
  redraw();
  GiveBackBuffer bytes;
  renderGiveBack(shown_, screen_ ? *screen_ : ScreenImage{}, size_, bytes);
  writeAll(fd_, bytes.view());
}

bool AnsiDisplay::showedWholeScreen() const {
  return screen_ == nullptr || fitsWindow(screen_->cells, size_);
}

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

const ScreenImage& AnsiDisplay::asShown(const ScreenImage& screen) {
  if (shown_.sendColours) return screen;
  paintInOneColour(screen, kStartAttribute, colourless_);
  return colourless_;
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
