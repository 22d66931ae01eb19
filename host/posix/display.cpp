#include "host/posix/display.h"

#include <algorithm>

#include "host/posix/host_state.h"
#include "host/posix/signals.h"
#include "host/posix/terminal.h"
#include "seam/cp866.h"

AnsiDisplay::AnsiDisplay(int fd, bool colours)
    : fd_(fd), size_(terminalSize(fd)), lastShown_(colours ? -1 : kStartAttribute) {
  shown_.sendColours = colours;
  // Nothing drawn yet: a signal only resets the attributes and shows the cursor.
  publishRestoreFor(lastShown_.image());
}

// After a resize or a stop the terminal's content is not what was drawn:
// erase it and draw everything again, once the program has drawn anything.
void AnsiDisplay::show(const ScreenImage& screen, bool cleared) {
  lastShown_.take(screen);
  bool disturbed = terminalDisturbed();
  draw(lastShown_.image(), cleared || (disturbed && shown_.drawn));
}

void AnsiDisplay::redraw() {
  if (!terminalDisturbed() || !lastShown_.shownAny()) return;
  draw(lastShown_.image(), shown_.drawn);
}

void AnsiDisplay::restore() {
  // A stop or a resize since the last frame: the final picture first.
  redraw();
  RestoreBuffer bytes;
  renderRestore(shown_, lastShown_.image(), size_, bytes);
  writeAll(fd_, bytes.view());
}

bool AnsiDisplay::showedWholeScreen() const { return lastShown_.fitsWindow(size_); }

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
  publishRestoreFor(screen);
}

void AnsiDisplay::publishRestoreFor(const ScreenImage& screen) {
  RestoreBuffer bytes;
  renderRestore(shown_, screen, size_, bytes);
  publishRestore(fd_, bytes.view());
}

void TeletypeDisplay::show(const ScreenImage& screen, bool) {
  if (!screen.cursorShown) return;
  out_.clear();
  // A new row (the next entry, a wrap onto the next row): the row in hand
  // finished first, to its last character.
  if (row_ != 0 && screen.cursorRow != row_) {
    bringLineTo(screen, row_, screen.cells.lastWrittenColumn(row_));
    endLine();
  }
  row_ = screen.cursorRow;
  bringLineTo(screen, row_, std::min(screen.cursorColumn - 1, screen.width()));
  writeAll(fd_, out_.view());
}

void TeletypeDisplay::restore() {
  out_.clear();
  if (length_ > 0) endLine();
  writeAll(fd_, out_.view());
}

void TeletypeDisplay::bringLineTo(const ScreenImage& screen, int row, int length) {
  int same = 0;
  while (same < length && same < length_ && printed_[same] == screen.cells.at(row, same + 1).ch)
    ++same;
  for (int i = same; i < length_; ++i) out_.append('\b');
  for (int i = same; i < length; ++i) {
    printed_[i] = screen.cells.at(row, i + 1).ch;
    out_.appendUtf8(kCp866CodePoints[printed_[i]]);
  }
  for (int i = length; i < length_; ++i) out_.append(' ');
  for (int i = length; i < length_; ++i) out_.append('\b');
  length_ = length;
}

// A line feed, as the final screen's text has: the terminal's own output
// settings make it a line end.
void TeletypeDisplay::endLine() {
  out_.append('\n');
  length_ = 0;
}
